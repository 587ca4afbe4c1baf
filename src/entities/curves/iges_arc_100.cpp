/*
 * Holds an arc twice over: as centre, start and end points, and as a radius with two angles.
 * Reading, building from points and `reverse` set the points and derive the rest from them, while
 * the setters that take an angle work the other way, from angle to point. Only the height and the
 * points are written, so both forms have to agree.
 */
#include "entities/curves/iges_arc_100.h"

#include "core/diagnostics.h"
#include "entities/fetch.h"
#include "entities/parameter_writer.h"

using kriges::coordinates, kriges::transposed;

iges_arc_100::iges_arc_100(int de, iges_scan& scan) : iges_curve(de, scan) {
  read_entity(scan, [&](const iges_pd_record& record) {
    zt_ = record.get_double(1);
    center_ = coordinates(kriges::point2_at(record, 2));
    start_ = coordinates(kriges::point2_at(record, 4));
    end_ = coordinates(kriges::point2_at(record, 6));
    derive_radius_and_angles();
  });
}

iges_arc_100::iges_arc_100(const iges_genpoint2& center, const iges_genpoint2& start, const iges_genpoint2& end,
                           double zt, iges_xform_124Handle xform)
    : zt_(zt), center_(coordinates(center)), start_(coordinates(start)), end_(coordinates(end)) {
  derive_radius_and_angles();
  setTransform(std::move(xform));
  setValidity(true);
}

// The angles span 0 to 2π at once, but both end points stay unset. They have to be placed by angle
// before the arc is written or reversed, as both of these work from the points.
iges_arc_100::iges_arc_100(const iges_genpoint2& center, double zt, double radius, iges_xform_124Handle xform)
    : zt_(zt), center_(coordinates(center)), radius_(radius), end_angle_(korm::two_pi) {
  setTransform(std::move(xform));
  setValidity(true);
}

iges_arc_100::iges_arc_100(const iges_arc_100& other)
    : iges_curve(),
      zt_(other.zt_),
      center_(other.center_),
      start_(other.start_),
      end_(other.end_),
      radius_(other.radius_),
      start_angle_(other.start_angle_),
      end_angle_(other.end_angle_) {
  copy_state_from(other);
}

int iges_arc_100::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    out.real(zt_).point(getCenter()).point(getStart()).point(getEnd());
  });
}

// A uniform scale leaves the angles as they are.
void iges_arc_100::apply(const iges_xform_124& m) {
  const double scale = m.getScale();
  zt_ *= scale;
  center_ *= scale;
  start_ *= scale;
  end_ *= scale;
  radius_ *= scale;
  compose_xform(m);
}

void iges_arc_100::setStartPoint(double angle) {
  start_ = point_at(angle);
  start_angle_ = angle;
}

void iges_arc_100::setEndPoint(double angle) {
  end_ = point_at(angle);
  end_angle_ = angle;
}

void iges_arc_100::setStartPoint(const iges_genpoint3&) { kriges::report_assertion(kriges::Check::arc_start_point); }

void iges_arc_100::setEndPoint(const iges_genpoint3&) { kriges::report_assertion(kriges::Check::arc_end_point); }

// An arc always runs counterclockwise, so it is restated in a frame that is turned upside down.
void iges_arc_100::reverse() {
  own_xform().reverse();
  zt_ = -zt_;
  center_ = transposed(center_);
  start_ = transposed(start_);
  end_ = transposed(end_);
  // Exchanging x and y mirrors the plane and would make the arc run clockwise; exchanging the ends
  // makes it counterclockwise again.
  std::swap(start_, end_);
  // The mirror turns an angle t into π/2 − t, so angles from 0 to π become −π/2 to π/2.
  derive_radius_and_angles();
}

void iges_arc_100::derive_radius_and_angles() {
  radius_ = start_.DistanceTo(center_);
  start_angle_ = Gk_Func::atan2(start_.y - center_.y, start_.x - center_.x);
  end_angle_ = Gk_Func::atan2(end_.y - center_.y, end_.x - center_.x);
  // Keeps the end angle above the start angle. With centre (0, 0), start (0, 1) and end (1, 0),
  // the angles π/2 and 0 become π/2 and 2π; equal ends give a whole turn.
  if (Gk_Func::lesseq(end_angle_, start_angle_)) end_angle_ += korm::two_pi;
}

KORMPoint2D iges_arc_100::point_at(double angle) const {
  return center_ + KORMPoint2D(std::cos(angle), std::sin(angle)) * radius_;
}
