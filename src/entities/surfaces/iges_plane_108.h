#pragma once

#include <utility>

#include "entities/iges_surface.h"

// The plane A x + B y + C z = D, unbounded or bounded by a closed curve. The plane's matrix acts on the equation and
// the location; the bounding curve is held with that matrix already applied.
class KRIGES_API iges_plane_108 final : public iges_surface {
 public:
  iges_plane_108() = default;
  // A free unbounded plane is valid only when the reader has been told how large to make it.
  iges_plane_108(int de, iges_scan& scan);
  // The plane under a trimmed surface, which needs neither a bounding curve nor a size.
  iges_plane_108(int de, iges_scan& scan, bool);
  iges_plane_108(double a, double b, double c, double d, iges_xform_124Handle xform, iges_curveHandle bounding_curve,
                 const iges_genpoint3Handle& location, double symbol_size, double extent);

  int entity_id() const override { return kriges::entity_type::plane; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  iges_entityHandle copy() const override { return make_handle<iges_plane_108>(*this); }
  void getBounds(double* u_min, double* u_max, double* v_min, double* v_max) const override;
  using iges_surface::apply;
  void apply(const iges_xform_124& m) override;
  void join_move(kriges::Move& move) override;

  double get_A() const { return normal_.x(); }
  double get_B() const { return normal_.y(); }
  double get_C() const { return normal_.z(); }
  double get_D() const { return offset_; }
  // Of the display symbol: 1 is x, 2 is y, 3 is z.
  double get_location(int coordinate) const;

  bool is_bounded() const { return bounding_curve_.IsValid(); }
  iges_curveHandle bounding_curve() const { return bounding_curve_; }
  void setBoundingCurve(iges_curveHandle curve) { bounding_curve_ = std::move(curve); }

  // Whether a point satisfies the equation within 0.01, without and with the plane's matrix.
  bool isPointOnPlane(const iges_genpoint3& point) const;
  bool is_point_on_placed_plane(const iges_genpoint3& point) const;

 protected:
  bool isXYPlane() const { return get_A() == 0.0 && get_B() == 0.0; }
  bool isYZPlane() const { return get_B() == 0.0 && get_C() == 0.0; }
  bool isZXPlane() const { return get_A() == 0.0 && get_C() == 0.0; }

 private:
  void read_equation(const iges_pd_record& record);
  bool read_bounds(const iges_pd_record& record, iges_scan& scan);
  void read_symbol(const iges_pd_record& record);
  void bake_matrix();

  iges_genpoint3 normal_{0.0, 0.0, 0.0};
  double offset_ = 0.0;
  iges_curveHandle bounding_curve_;
  iges_genpoint3 location_{0.0, 0.0, 0.0};
  double symbol_size_ = 0.0;
  double extent_ = 1.0;  // The side of the parameter square.
};
