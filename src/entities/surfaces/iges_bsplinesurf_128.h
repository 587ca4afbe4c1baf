#pragma once

#include <span>
#include <vector>

#include "entities/iges_surface.h"
#include "entities/move.h"

// A rational B-spline surface. Weights and control points are held with v running fastest; a file has u fastest.
class KRIGES_API iges_bsplinesurf_128 final : public kriges::MovesItsData<iges_surface> {
 public:
  iges_bsplinesurf_128() = default;
  iges_bsplinesurf_128(int de, iges_scan& scan);
  // The counts are of control points. Valid when there are that many weights and points. The caller then sets the
  // parameter rectangle.
  iges_bsplinesurf_128(int u_count, int v_count, int u_degree, int v_degree, int closed_u, int closed_v, int polynomial,
                       int periodic_u, int periodic_v, KORMDynamicArray<double> u_knots,
                       KORMDynamicArray<double> v_knots, KORMDynamicArray<double> weights,
                       const KORMDynamicArray<iges_genpoint3Handle>& points, iges_xform_124Handle xform);
  // The same, with the points as x, y, z, x, y, z, ...
  iges_bsplinesurf_128(int u_count, int v_count, int u_degree, int v_degree, int closed_u, int closed_v, int polynomial,
                       int periodic_u, int periodic_v, KORMDynamicArray<double> u_knots,
                       KORMDynamicArray<double> v_knots, KORMDynamicArray<double> weights,
                       KORMDynamicArray<double> coordinates, iges_xform_124Handle xform);
  // The copy has a Directory Entry and a matrix of its own.
  iges_bsplinesurf_128(const iges_bsplinesurf_128& other);

  int entity_id() const override { return kriges::entity_type::bspline_surface; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  iges_entityHandle copy() const override { return make_handle<iges_bsplinesurf_128>(*this); }
  void getBounds(double* u_min, double* u_max, double* v_min, double* v_max) const override;

  // The numbers of control points, which are one more than the upper indices of a file.
  int getIndexU() const { return u_.count; }
  int getIndexV() const { return v_.count; }
  int getDegreeU() const { return u_.degree; }
  int getDegreeV() const { return v_.degree; }
  int isClosedU() const { return u_.closed; }
  int isClosedV() const { return v_.closed; }
  int isPeriodicU() const { return u_.periodic; }
  int isPeriodicV() const { return v_.periodic; }
  // The file's flag as it stands: 1 for a polynomial surface, 0 for a rational one.
  int isRational() const { return polynomial_; }
  int getNoUKnots() const { return u_.knots.count(); }
  int getNoVKnots() const { return v_.knots.count(); }

  double getStartParamU() const { return u_.start; }
  double getEndParamU() const { return u_.end; }
  double getStartParamV() const { return v_.start; }
  double getEndParamV() const { return v_.end; }
  void setStartParamU(double value) { u_.start = value; }
  void setEndParamU(double value) { u_.end = value; }
  void setStartParamV(double value) { v_.start = value; }
  void setEndParamV(double value) { v_.end = value; }

  std::span<const double> u_knots() const { return u_.knots; }
  std::span<const double> v_knots() const { return v_.knots; }
  std::span<const double> weights() const { return weights_; }
  // x, y and z of each control point.
  std::span<const double> coordinates() const { return coordinates_; }

  // The same as copies, which are the caller's.
  std::vector<double> getKnotsU() const { return {u_.knots.begin(), u_.knots.end()}; }
  std::vector<double> getKnotsV() const { return {v_.knots.begin(), v_.knots.end()}; }
  std::vector<double> getWeights() const { return {weights_.begin(), weights_.end()}; }
  std::vector<iges_genpoint3> getCtrlPoint() const;
  KORMDynamicArray<double> getUknotVec() const { return u_.knots; }
  KORMDynamicArray<double> getVknotVec() const { return v_.knots; }
  KORMDynamicArray<double> getWeightVec() const { return weights_; }
  KORMDynamicArray<iges_genpoint3Handle> getControlPtVec() const;

 private:
  // What the surface is in one of its two parameters.
  struct Direction {
    int count = 0;
    int degree = 0;
    int closed = 0;
    int periodic = 0;
    KORMDynamicArray<double> knots;
    double start = 0.0;
    double end = 0.0;

    bool has_extent() const;
    void settle_range();
  };

  void move_data(kriges::Move& move) override;
  bool read_sizes(const iges_pd_record& record);
  bool fits_in(const iges_pd_record& record) const;
  bool read_values(const iges_pd_record& record);

  Direction u_;
  Direction v_;
  int polynomial_ = 0;
  KORMDynamicArray<double> weights_;
  KORMDynamicArray<double> coordinates_;
};
