/*
 * Builds line segments from a file record, from points or from handles, and writes, scales and
 * copies them. Reading goes through read_entity, whose callback fills both ends and returns
 * whether they make an acceptable line. The other public constructors funnel into the one that
 * takes coordinates, which marks the line valid without testing its ends.
 */
#include "entities/curves/iges_line_110.h"

#include <cstdint>

#include "core/diagnostics.h"
#include "core/limits.h"
#include "entities/fetch.h"
#include "entities/parameter_writer.h"

using kriges::coordinates;

// A NaN coordinate fails too, because comparisons with NaN are false.
bool kriges::may_end_a_line(const KORMPoint3D& p) {
  return std::abs(p.x) <= limits::largest_coordinate && std::abs(p.y) <= limits::largest_coordinate &&
         std::abs(p.z) <= limits::largest_coordinate;
}

iges_line_110::iges_line_110(int de, iges_scan& scan) : iges_curve(de, scan) {
  read_entity(scan, [&](const iges_pd_record& record) {
    start_ = coordinates(kriges::point3_at(record, 1));
    end_ = coordinates(kriges::point3_at(record, 4));
    // Ends that coincide within the tolerance make the read fail without a message; the log line
    // below is for the range failure.
    if (kriges::may_end_a_line(start_) && kriges::may_end_a_line(end_))
      return !start_.IsWithinTolerance(end_, Gk_Def::FuzzReal);
    kriges::log_line("Ignoring a line that reaches beyond ",
                     static_cast<std::int64_t>(kriges::limits::largest_coordinate), ". DE: ", DE_line());
    return false;
  });
}

iges_line_110::iges_line_110(const KORMPoint3D& start, const KORMPoint3D& end, iges_xform_124* xform)
    : start_(start), end_(end) {
  setTransform(xform);
  setValidity(true);
}

iges_line_110::iges_line_110(const iges_genpoint3& start, const iges_genpoint3& end, iges_xform_124* xform)
    : iges_line_110(coordinates(start), coordinates(end), xform) {}

// An empty handle leaves that end unset.
iges_line_110::iges_line_110(const iges_genpoint3Handle& start, const iges_genpoint3Handle& end, iges_xform_124* xform)
    : iges_line_110(start ? coordinates(*start) : kriges::unset_point3, end ? coordinates(*end) : kriges::unset_point3,
                    xform) {}

iges_line_110::iges_line_110(const iges_line_110& other) : iges_curve(), start_(other.start_), end_(other.end_) {
  copy_state_from(other);
}

int iges_line_110::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream,
                      [&](kriges::ParameterWriter& out) { out.point(getStartPoint()).point(getEndPoint()); });
}

void iges_line_110::apply(const iges_xform_124& m) {
  // The scale goes into the stored ends: at scale 2, an end at (1, 0, 3) moves to (2, 0, 6).
  start_ *= m.getScale();
  end_ *= m.getScale();
  compose_xform(m);
}

iges_entityHandle iges_line_110::copy() const { return make_handle<iges_line_110>(start_, end_, copy_of_xform()); }
