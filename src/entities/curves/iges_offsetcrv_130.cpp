/*
 * Keeps the definition of an offset curve in step with its base curve through reading, writing,
 * scaling and reversal. Reading needs a valid base, while the distance function may be absent.
 * Scaling and reversal first swap the base for a private copy, then adjust the distances, limits
 * and normal that depend on it.
 */
#include "entities/curves/iges_offsetcrv_130.h"

#include <utility>

#include "core/diagnostics.h"
#include "entities/curves/private_copy.h"
#include "entities/fetch.h"
#include "entities/parameter_writer.h"
#include "entities/seams.h"

namespace {

// An empty handle stays empty, so a curve without a distance function can be copied.
iges_curveHandle copy_of(const iges_curveHandle& curve) { return curve ? curve->make_copy() : curve; }

}  // namespace

iges_offsetcrv_130::iges_offsetcrv_130(int de, iges_scan& scan) : iges_curve(de, scan) {
  read_entity(scan, [&](const iges_pd_record& record) { return read_parameters(record, scan); });
}

iges_offsetcrv_130::iges_offsetcrv_130(const iges_offsetcrv_130& other)
    : iges_curve(),
      base_(copy_of(other.base_)),
      function_(copy_of(other.function_)),
      offset_(other.offset_),
      curves_bulk_(other.curves_bulk_) {
  copy_state_from(other);
}

bool iges_offsetcrv_130::read_parameters(const iges_pd_record& record, iges_scan& scan) {
  // The base must be valid, or the whole entity is refused; the function below is taken without
  // that test.
  base_ = kriges::if_valid(ir_get_curve(record.get_int(1), scan));
  if (!base_) return false;
  function_ = ir_get_curve(record.get_int(3), scan);
  offset_ = {.distance_flag = record.get_int(2),
             .function_coordinate = record.get_int(4),
             .taper_flag = record.get_int(5),
             .d1 = record.get_double(6),
             .td1 = record.get_double(7),
             .d2 = record.get_double(8),
             .td2 = record.get_double(9),
             .normal = kriges::coordinates(kriges::point3_at(record, 10)),
             .start = record.get_double(13),
             .end = record.get_double(14)};

  // Both curves count towards the bulk, which the scan must admit before the read succeeds. The
  // sum is kept because bulk() reports it later.
  curves_bulk_ = base_->bulk() + (function_ ? function_->bulk() : 0);
  if (scan.admit_curve_bulk(curves_bulk_)) return true;
  kriges::log_line("Offset curve repeats its curves too often. DE: ", DE_line());
  return false;
}

int iges_offsetcrv_130::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    // The base is written first because its number opens this entity's parameters. A result of 0
    // ends the record here.
    const int base = out.write(base_);
    if (base == 0) return false;
    out.integer(base).integer(offset_.distance_flag).pointer(function_);
    out.integer(offset_.function_coordinate).integer(offset_.taper_flag);
    out.real(offset_.d1).real(offset_.td1).real(offset_.d2).real(offset_.td2);
    out.point(kriges::genpoint(offset_.normal)).real(offset_.start).real(offset_.end);
    return true;
  });
}

void iges_offsetcrv_130::apply(const iges_xform_124& m) {
  if (const double scale = m.getScale(); scale != 1 && base_) {
    // The base takes the bare scale, while the full matrix is composed on this entity. At scale 2
    // a distance of 3 becomes 6.
    iges_xform_124 scaling;
    scaling.setScale(scale);
    base_ = kriges::private_copy(*base_);
    base_->apply(scaling);
    offset_.d1 *= scale;
    offset_.d2 *= scale;
  }
  compose_xform(m);
}

// The offset stays where it is: the base turns round in a copy of the curve's own, which leaves the other holders
// of the base alone, and the normal turns over with it, so that the side across the base stays. What is placed by
// the base's parameter or by the arc length from its start follows the ends.
void iges_offsetcrv_130::reverse() {
  if (!base_) return;
  const double from = base_->getStartParam(), to = base_->getEndParam();
  const bool by_arc_length = offset_.distance_flag == linear_distance && offset_.taper_flag == taper_by_arc_length;
  // Measured before the base is replaced and turned, and just in the case that uses it.
  const double length = by_arc_length ? kriges::get_curve_length(base_) : 0.0;
  base_ = kriges::private_copy(*base_);
  base_->reverse();
  const double new_from = base_->getStartParam(), new_to = base_->getEndParam();
  // Maps an old parameter to the one at the same place on the turned base. If [2, 5] became [-5,
  // -2], then 3 maps to -2 - 1 * 3 / 3 = -3. A base with an empty range gives its new start, which
  // avoids dividing by zero.
  const auto turned = [&](double t) {
    return to != from ? new_to - (t - from) * (new_to - new_from) / (to - from) : new_from;
  };
  if (!(offset_.normal == kriges::unset_point3)) offset_.normal = -offset_.normal;
  if (offset_.distance_flag == linear_distance) {
    // The distance that applied at the start now belongs to the end. By arc length on a base 10
    // long, TD1 = 2 and TD2 = 7 are swapped and then become 3 and 8, so they still ascend.
    std::swap(offset_.d1, offset_.d2);
    std::swap(offset_.td1, offset_.td2);
    if (offset_.taper_flag == taper_by_parameter) offset_.td1 = turned(offset_.td1), offset_.td2 = turned(offset_.td2);
    if (by_arc_length) offset_.td1 = length - offset_.td1, offset_.td2 = length - offset_.td2;
  }
  // The inner call turns the old start before the exchange stores it as the new end; the old end
  // that comes back is then turned into the new start. On [0, 1], limits 0.2 and 0.6 become 0.4
  // and 0.8.
  offset_.start = turned(std::exchange(offset_.end, turned(offset_.start)));
}
