#pragma once

#include <span>
#include <vector>

#include "entities/curves/points.h"
#include "entities/iges_curve.h"
#include "korm/base/array.h"

// The parameters of a rational B-spline curve, the flags as the file has them.
struct iges_126_data {
  int degree = 0;
  int planar = 0;             // PROP1
  int closed = 0;             // PROP2
  int polynomial = 0;         // PROP3
  int periodic = 0;           // PROP4
  std::vector<double> knots;  // Control points + degree + 1 of them.
  std::vector<double> weights;
  kriges::PointList<iges_genpoint3> control_points;
  double start = 0;  // V0
  double end = 0;    // V1
  KORMPoint3D normal;
};

// A rational B-spline curve.
class KRIGES_API iges_bsplinecrv_126 final : public iges_curve {
 public:
  iges_bsplinecrv_126() = default;
  iges_bsplinecrv_126(int de, iges_scan& scan);
  // The cheapest way to build one: the arrays are moved in.
  explicit iges_bsplinecrv_126(iges_126_data data, iges_xform_124Handle xform = {});
  // Copies the first `count` control points. The parameter range is still to be set; the last flag has no effect.
  iges_bsplinecrv_126(int count, int degree, int planar, int closed, int polynomial, int periodic,
                      const KORMDynamicArray<double>& knots, const KORMDynamicArray<double>& weights,
                      const KORMDynamicArray<iges_genpoint3Handle>& control_points, const iges_genpoint3& normal,
                      iges_xform_124Handle xform, bool = false);
  iges_bsplinecrv_126(const iges_bsplinecrv_126& other);

  int entity_id() const override { return kriges::entity_type::bspline_curve; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  using iges_curve::apply;
  void apply(const iges_xform_124& m) override;
  iges_entityHandle copy() const override { return make_handle<iges_bsplinecrv_126>(data_, get_xform()); }
  iges_curveHandle make_copy() const override { return make_handle<iges_bsplinecrv_126>(*this); }

  // The first and the last control point, which lie on the curve only when it is clamped.
  iges_genpoint3 getStartPoint() const override;
  iges_genpoint3 getEndPoint() const override;
  double getStartParam() const override { return data_.start; }
  double getEndParam() const override { return data_.end; }
  void setStartPoint(double parameter) override { setStartParam(parameter); }
  void setEndPoint(double parameter) override { setEndParam(parameter); }
  // A spline's ends are placed by parameter: these two only report an assertion.
  void setStartPoint(const iges_genpoint3&) override;
  void setEndPoint(const iges_genpoint3&) override;
  // t → −t.
  void reverse() override;
  // A closed spline is built round its seam as often as its range runs round its knots, a turn for each.
  std::size_t bulk() const override;

  // Everything, without copies: `data().control_points[i]`.
  const iges_126_data& data() const { return data_; }

  // The number of control points, which is the file's upper index plus one.
  int getIndex() const { return getNoCtrlPts(); }
  int getNoCtrlPts() const { return data_.control_points.size(); }
  int getNoKnots() const { return static_cast<int>(data_.knots.size()); }
  int getDegree() const { return data_.degree; }
  int isPlanar() const { return data_.planar; }
  int isClosed() const { return data_.closed; }
  // PROP3 as the file has it, so 1 means that the curve is NOT rational.
  int isRational() const { return data_.polynomial; }
  int isPeriodic() const { return data_.periodic; }
  iges_genpoint3 getNormal() const { return kriges::genpoint(data_.normal); }
  std::vector<double> getKnots() const { return data_.knots; }
  std::vector<double> getWeights() const { return data_.weights; }
  std::vector<iges_genpoint3> getCtrlPoint() const;
  // Changing the point through the handle changes the curve. Empty outside the list.
  iges_genpoint3Handle GetControlPointAt(int index) const { return data_.control_points.share(index); }
  void setStartParam(double parameter) { data_.start = parameter; }
  void setEndParam(double parameter) { data_.end = parameter; }

 private:
  iges_126_data data_;
};

using iges_bsplinecrv_126Handle = Handle<iges_bsplinecrv_126>;
