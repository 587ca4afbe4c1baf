/*
 * Keeps lists of points, either planar ones at a common height or spatial ones, for the several
 * forms of copious data. Each form's constructor reads through the shared `read_points`, which
 * fills `data_` only when the count is plausible; without `data_` the edits do nothing and a write
 * returns 0. Planar points can absorb only the scale of a matrix and leave the rest to the
 * entity's own matrix, while form 12 moves its points fully.
 */
#include "entities/curves/iges_copsdata_106.h"

#include "entities/fetch.h"
#include "entities/parameter_writer.h"
#include "entities/type_sets.h"

namespace {

constexpr int spatial_polyline_form = 12;
constexpr int triples = 2;  // The interpretation flag of x, y, z without vectors.
constexpr int height_decimals = 6;

// Points that a short record lacks lie at the origin; a count above its number of parameters is refused.
std::optional<int> point_count(const iges_pd_record& record) {
  const int count = record.get_int(2);
  // The bound keeps a false count from allocating more points than the record has parameters. A
  // negative count gives an empty list.
  return count <= record.param_count() ? std::optional(std::max(count, 0)) : std::nullopt;
}

}  // namespace

namespace kriges {

CopiousData::CopiousData(const CopiousData& other) : iges_curve() {
  copy_state_from(other);
  set_form(other.form());
}

iges_genpoint3 CopiousData::getStartPoint() const { return getNumPoints() > 0 ? genpoint(point(0)) : iges_genpoint3(); }

iges_genpoint3 CopiousData::getEndPoint() const {
  return getNumPoints() > 0 ? genpoint(point(getNumPoints() - 1)) : iges_genpoint3();
}

// Every point may become a line of its own.
std::size_t CopiousData::bulk() const { return iges_curve::bulk() * std::max(getNumPoints(), 1); }

// Polylines of forms 11, 12 and 63 are refused on this test. It looks at lists of exactly two
// points; longer ones may repeat a point.
bool CopiousData::is_one_point_twice() const { return getNumPoints() == 2 && coincide(point(0), point(1)); }

PlanarCopiousData::PlanarCopiousData(int interpretation, int count,
                                     const KORMDynamicArray<iges_genpoint2Handle>& points, double zt,
                                     iges_xform_124Handle xform)
    : data_({interpretation, PointList<iges_genpoint2>(points, count), zt}) {
  setTransform(std::move(xform));
  setValidity(true);
}

bool PlanarCopiousData::read_points(const iges_pd_record& record) {
  const std::optional<int> count = point_count(record);
  if (!count) return false;
  std::vector<KORMPoint2D> points(*count);
  // Parameters 1 to 3 are the interpretation, the count and the height, so the pairs start at 4:
  // the third point, i = 2, is at 8 and 9.
  for (int i = 0; i < *count; ++i) points[i] = coordinates(point2_at(record, 4 + 2 * i));
  data_ = {record.get_int(1), PointList<iges_genpoint2>(std::move(points)), record.get_double(3)};
  return true;
}

int PlanarCopiousData::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  if (!data_) return 0;
  return write_entity(de_stream, pd_stream, [&](ParameterWriter& out) {
    out.integer(data_->interpretation).integer(data_->points.size()).real_with_decimals(data_->zt, height_decimals);
    for (int i = 0; i < data_->points.size(); ++i) out.point(genpoint(data_->points[i]));
  });
}

// The points have no z of their own, so a turn out of their plane could not be stored in them.
// Scaling the points and the height is all that the data can take.
void PlanarCopiousData::apply(const iges_xform_124& m) {
  if (data_) {
    data_->points.scale(m.getScale());
    data_->zt *= m.getScale();
  }
  compose_xform(m);
}

void PlanarCopiousData::reverse() {
  // In the excepted forms the points make separate lines instead of one path, so turning the list
  // round would not reverse a curve.
  if (data_ && !is_line_pair_form(form()) && !is_witness_line_form(form())) data_->points.reverse();
}

void PlanarCopiousData::setStartPoint(const iges_genpoint3& point) {
  // Replaces the first point and drops the z of the given one; the common height stays. An empty
  // list is left alone.
  if (getNumPoints() > 0) data_->points.replace(0, {point.x(), point.y()});
}

void PlanarCopiousData::setEndPoint(const iges_genpoint3& point) {
  if (getNumPoints() > 0) data_->points.replace(getNumPoints() - 1, {point.x(), point.y()});
}

void PlanarCopiousData::setZvalue(double zt) {
  if (data_) data_->zt = zt;
}

void PlanarCopiousData::addPoint(const iges_genpoint2Handle& point) {
  if (data_) data_->points.push_back(point);
}

bool SpatialCopiousData::read_points(const iges_pd_record& record, int parameters_per_point) {
  const std::optional<int> count = point_count(record);
  if (!count) return false;
  std::vector<KORMPoint3D> points(*count);
  // There is no common height here, so the points start at parameter 3. With 3 parameters per
  // point the second one is at 6; with 6 it is at 9, and the three values after each point's
  // coordinates are passed over.
  for (int i = 0; i < *count; ++i) points[i] = coordinates(point3_at(record, 3 + parameters_per_point * i));
  data_ = {record.get_int(1), PointList<iges_genpoint3>(std::move(points))};
  return true;
}

int SpatialCopiousData::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  if (!data_) return 0;
  return write_entity(de_stream, pd_stream, [&](ParameterWriter& out) {
    out.integer(data_->interpretation).integer(data_->points.size());
    for (int i = 0; i < data_->points.size(); ++i) out.point(genpoint(data_->points[i]));
  });
}

void SpatialCopiousData::reverse() {
  if (data_) data_->points.reverse();
}

void SpatialCopiousData::setStartPoint(const iges_genpoint3& point) {
  // Adds a point before the first, where the planar class replaces it. Every call makes the list
  // longer.
  if (data_) data_->points.push_front(coordinates(point));
}

void SpatialCopiousData::setEndPoint(const iges_genpoint3& point) {
  // Likewise adds a point after the last one.
  if (data_) data_->points.push_back(coordinates(point));
}

void SpatialCopiousData::addPoint(const iges_genpoint3Handle& point) {
  if (data_) data_->points.push_back(point);
}

}  // namespace kriges

iges_copsdata_106_form11_63::iges_copsdata_106_form11_63(int de, iges_scan& scan) : PlanarCopiousData(de, scan) {
  // `read_points` has to come first, since the second test looks at the points that it stored.
  read_entity(scan, [&](const iges_pd_record& record) { return read_points(record) && !is_one_point_twice(); });
}

iges_copsdata_106_form20_38::iges_copsdata_106_form20_38(int de, iges_scan& scan) : PlanarCopiousData(de, scan) {
  // The root flag is touched only after a successful read. Forms 20 to 38 set it, whereas the
  // witness line of form 40 clears it.
  if (read_entity(scan, [&](const iges_pd_record& record) { return read_points(record); })) set_root(true);
}

iges_copsdata_106_form40::iges_copsdata_106_form40(int de, iges_scan& scan) : PlanarCopiousData(de, scan) {
  if (read_entity(scan, [&](const iges_pd_record& record) { return read_points(record); })) set_root(false);
}

iges_copsdata_106_form12::iges_copsdata_106_form12(int de, iges_scan& scan) : SpatialCopiousData(de, scan) {
  read_entity(scan, [&](const iges_pd_record& record) {
    return read_points(record, /*parameters_per_point=*/3) && !is_one_point_twice();
  });
}

iges_copsdata_106_form12::iges_copsdata_106_form12(int interpretation, int count,
                                                   const KORMDynamicArray<iges_genpoint3Handle>& points,
                                                   iges_xform_124Handle xform)
    : iges_copsdata_106_form12(kriges::PointList<iges_genpoint3>(points, count).to_vector()) {
  // The constructor delegated to has set the flag for plain triples, and the caller's value
  // replaces it here.
  data_->interpretation = interpretation;
  setTransform(std::move(xform));
}

iges_copsdata_106_form12::iges_copsdata_106_form12(std::vector<KORMPoint3D> points) {
  data_ = {triples, kriges::PointList<iges_genpoint3>(std::move(points))};
  set_form(spatial_polyline_form);
  setValidity(true);
}

void iges_copsdata_106_form12::apply(const iges_xform_124& m) {
  // Each point has its own x, y and z and can take the whole step, unlike those of the planar
  // forms.
  if (data_) move_by(m, [&](const iges_xform_124& step) { data_->points.apply(step); });
}

iges_copsdata_106_form3_13::iges_copsdata_106_form3_13(int de, iges_scan& scan) : SpatialCopiousData(de, scan) {
  // A point and its vector take six parameters, of which only the point is kept.
  read_entity(scan, [&](const iges_pd_record& record) { return read_points(record, /*parameters_per_point=*/6); });
}

int iges_copsdata_106_form3_13::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  // The vectors are not stored, so the entity can only be written as a plain polyline of triples.
  // This flag stays changed after the write.
  if (data_) data_->interpretation = triples;
  const int own_form = form();
  set_form(spatial_polyline_form);
  const int written = SpatialCopiousData::write_to_iges_file(de_stream, pd_stream);
  // The form is borrowed for the write alone. Restoring it lets the entity go on reporting the
  // form it had before.
  set_form(own_form);
  return written;
}

void iges_copsdata_106_form3_13::apply(const iges_xform_124& m) {
  // Only the scale reaches the points; the matrix takes up the rest, even when there are no data.
  if (data_) data_->points.scale(m.getScale());
  compose_xform(m);
}
