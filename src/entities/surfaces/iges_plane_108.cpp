/*
 * Reads, writes, moves and tests a plane kept as a normal and an offset, with an optional curve
 * round it. After a successful read the plane's matrix is applied to the curve at once, while the
 * equation and the location keep waiting for it. Writing a bounded plane therefore first bakes the
 * matrix into those two, so that they agree with the curve.
 */
#include "entities/surfaces/iges_plane_108.h"

#include <cmath>

#include "core/diagnostics.h"
#include "core/message_catalogue.h"
#include "core/options.h"
#include "entities/curves/points.h"
#include "entities/curves/private_copy.h"
#include "entities/fetch.h"
#include "entities/move.h"
#include "entities/parameter_writer.h"
#include "entities/surfaces/support.h"

namespace {

constexpr int unbounded_form = 0;
constexpr int bounded_form = 1;
constexpr double on_plane_tolerance = 0.01;

// normal . x = offset
struct Equation {
  KORMPoint3D normal;
  double offset;

  bool holds_at(const iges_genpoint3& point) const {
    // The difference is not divided by the length of the normal, so it is a distance only when
    // that length is 1.
    return std::abs(offset - normal * kriges::coordinates(point)) < on_plane_tolerance;
  }
};

KORMPoint3D column(const iges_xform_124& m, int index) {
  return {m.getElement(0, index), m.getElement(1, index), m.getElement(2, index)};
}

// The normal goes as the cross product of two directions in the plane does, which holds for any matrix.
Equation moved(const Equation& plane, const iges_xform_124& m) {
  const KORMPoint3D x = column(m, 0), y = column(m, 1), z = column(m, 2);
  const KORMPoint3D normal =
      y.VectorProduct(z) * plane.normal.x + z.VectorProduct(x) * plane.normal.y + x.VectorProduct(y) * plane.normal.z;
  // A point goes to scale * M x + shift. The plane z = 1 under scale 2 and a shift of 5 along z
  // gets the offset 1 * 1 * 2 + 5 = 7, which is where the point at height 1 lands.
  return {normal, plane.offset * m.determinant() * m.getScale() + normal * column(m, 3)};
}

}  // namespace

iges_plane_108::iges_plane_108(int de, iges_scan& scan) : iges_surface(de, scan) {
  if (!read_entity(scan, [&](const iges_pd_record& record) {
        read_equation(record);
        if (!read_bounds(record, scan)) return false;  // a refused plane keeps no symbol
        read_symbol(record);
        return true;
      }))
    return;

  if (const iges_xform_124Handle matrix = get_xform(); matrix && bounding_curve_) {
    // Other entities may hold the same curve, and they must not move with this plane's matrix.
    bounding_curve_ = kriges::private_copy(*bounding_curve_);
    bounding_curve_->apply(*matrix);
  }
}

// The unnamed flag only selects this overload. Bounds are not read, so the plane has no curve and
// extent_ keeps its default of 1.
iges_plane_108::iges_plane_108(int de, iges_scan& scan, bool) : iges_surface(de, scan) {
  if (read_entity(scan, [&](const iges_pd_record& record) {
        read_equation(record);
        read_symbol(record);
      }))
    set_status(IGES_CONVERTED);
}

// The curve must come with the matrix already applied, since nothing here applies it. Without a
// location the symbol stays at the origin.
iges_plane_108::iges_plane_108(double a, double b, double c, double d, iges_xform_124Handle xform,
                               iges_curveHandle bounding_curve, const iges_genpoint3Handle& location,
                               double symbol_size, double extent)
    : normal_(a, b, c),
      offset_(d),
      bounding_curve_(std::move(bounding_curve)),
      symbol_size_(symbol_size),
      extent_(extent) {
  if (location) location_ = *location;
  setTransform(std::move(xform));
  setValidity(true);
}

void iges_plane_108::read_equation(const iges_pd_record& record) {
  normal_ = kriges::point3_at(record, 1);
  offset_ = record.get_double(4);
}

void iges_plane_108::read_symbol(const iges_pd_record& record) {
  location_ = kriges::point3_at(record, 6);
  symbol_size_ = record.get_double(9);
}

bool iges_plane_108::read_bounds(const iges_pd_record& record, iges_scan& scan) {
  // The curve counts only if the form agrees; a plane of the unbounded form ignores its pointer
  // and takes its size from the option.
  if (const int curve = record.get_int(5); curve != 0 && form() != unbounded_form) {
    bounding_curve_ = ir_get_curve(curve, scan);
    return true;
  }
  extent_ = iges_options::get_ir_read_UnboundPlnBnd();
  if (physically_dependent() || extent_ > 0.0) return true;
  igmorv_MesgMgr::PrintMesg(kriges::mesg::FreeUnboundedPlane, DE_line());
  return false;
}

int iges_plane_108::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  // Whoever reads a bounded plane applies its matrix to the curve, which here has had it already.
  if (checkValidity() && is_bounded()) bake_matrix();
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    // The curve goes first because its number is a parameter of the plane. Zero means that none
    // was written, and the form is then brought into line; a bounded form already set is kept.
    const int curve = out.write(bounding_curve_);
    if (curve == 0)
      set_form(unbounded_form);
    else if (form() == unbounded_form)
      set_form(bounded_form);
    out.point(normal_).real(offset_).integer(curve).point(location_).real(symbol_size_);
  });
}

void iges_plane_108::bake_matrix() {
  bake_xform([this](const iges_xform_124& matrix) {
    const Equation placed = moved({kriges::coordinates(normal_), offset_}, matrix);
    normal_ = kriges::genpoint(placed.normal);
    offset_ = placed.offset;
    location_.apply(matrix);
  });
}

void iges_plane_108::getBounds(double* u_min, double* u_max, double* v_min, double* v_max) const {
  kriges::ParameterBox{0.0, extent_, 0.0, extent_}.store(u_min, u_max, v_min, v_max);
}

void iges_plane_108::apply(const iges_xform_124& m) {
  kriges::Move move(m);
  join_move(move);
}

void iges_plane_108::join_move(kriges::Move& move) {
  move(bounding_curve_);
  compose_xform(move.matrix());
  // Dividing the normal lets the offset stay: z = 3 under scale 2 becomes 0.5 z = 3, which is z =
  // 6. The location is a point and is multiplied.
  normal_ = kriges::genpoint(kriges::coordinates(normal_) / move.scale());
  location_.scale(move.scale());
}

double iges_plane_108::get_location(int coordinate) const {
  if (!kriges::verify(coordinate >= 1 && coordinate <= 3)) return 0.0;
  return coordinate == 1 ? location_.x() : coordinate == 2 ? location_.y() : location_.z();
}

bool iges_plane_108::isPointOnPlane(const iges_genpoint3& point) const {
  return Equation{kriges::coordinates(normal_), offset_}.holds_at(point);
}

bool iges_plane_108::is_point_on_placed_plane(const iges_genpoint3& point) const {
  const Equation equation{kriges::coordinates(normal_), offset_};
  const iges_xform_124Handle matrix = get_xform();
  // The equation is moved in a temporary, so the stored one still waits for its matrix.
  return (matrix ? moved(equation, *matrix) : equation).holds_at(point);
}
