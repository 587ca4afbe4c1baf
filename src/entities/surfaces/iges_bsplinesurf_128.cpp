/*
 * Reads, builds, writes and moves a rational B-spline surface. Reading goes in three steps: the
 * sizes, a test that the record is long enough for them, then the values; a record that is too
 * short is parsed a second time with line ends taken as delimiters. Both building constructors end
 * in the one that takes flat coordinates. Weights and coordinates share one numbering of places,
 * and reader and writer go through the same visitor, which turns that numbering into file order.
 */
#include "entities/surfaces/iges_bsplinesurf_128.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <utility>

#include "core/diagnostics.h"
#include "entities/fetch.h"
#include "entities/parameter_writer.h"
#include "entities/surfaces/support.h"
#include "korm/base/tolerance.h"

namespace {

// Parameters 1 to 9 are the sizes and flags. The size reader and the length test both take their
// count from this constant.
constexpr int first_knot_parameter = 10;

// An empty handle is skipped, so the list comes out three numbers short for each one and the
// constructor's size test then leaves the entity invalid.
KORMDynamicArray<double> flatten(const KORMDynamicArray<iges_genpoint3Handle>& points) {
  KORMDynamicArray<double> coordinates;
  coordinates.reserve(3 * points.size());
  for (const iges_genpoint3Handle& point : points)
    if (point) coordinates.insert(coordinates.end(), {point->x(), point->y(), point->z()});
  return coordinates;
}

// Visits the places of a net in the order in which a file lists them.
template <class Visit>
void in_file_order(int u_count, int v_count, Visit visit) {
  // With 2 points in u and 3 in v the places come as 0, 3, 1, 4, 2, 5. The index is widened before
  // it is multiplied, so a large net does not overflow an int.
  for (int j = 0; j < v_count; ++j)
    for (int i = 0; i < u_count; ++i) visit(static_cast<std::size_t>(i) * v_count + j);
}

}  // namespace

iges_bsplinesurf_128::iges_bsplinesurf_128(int de, iges_scan& scan) : MovesItsData(de, scan) {
  if (iges_check_abort()) return;
  read_entity(scan, [&](const iges_pd_record& record) {
    if (!read_sizes(record)) return false;
    // The length test must come before the values are read, because the arrays are sized from
    // these counts.
    if (fits_in(record)) return read_values(record);

    // Some senders let the end of a line stand for a delimiter.
    int opened = 0;
    // The sizes are read again from this second parse, since an added delimiter can shift every
    // parameter after it.
    const iges_pd_record by_lines(scan, getStartpardata(), getNumparlines(), de, opened, /*insert_delimiters=*/1);
    return opened && read_sizes(by_lines) && fits_in(by_lines) && read_values(by_lines);
  });
}

iges_bsplinesurf_128::iges_bsplinesurf_128(int u_count, int v_count, int u_degree, int v_degree, int closed_u,
                                           int closed_v, int polynomial, int periodic_u, int periodic_v,
                                           KORMDynamicArray<double> u_knots, KORMDynamicArray<double> v_knots,
                                           KORMDynamicArray<double> weights,
                                           const KORMDynamicArray<iges_genpoint3Handle>& points,
                                           iges_xform_124Handle xform)
    : iges_bsplinesurf_128(u_count, v_count, u_degree, v_degree, closed_u, closed_v, polynomial, periodic_u, periodic_v,
                           std::move(u_knots), std::move(v_knots), std::move(weights), flatten(points),
                           std::move(xform)) {}

// The parameter ranges stay at 0 to 0 here until the caller sets them. A net of 4 by 3 needs 12
// weights and 36 coordinates to be valid; the product is taken in 64 bits so that large counts
// cannot wrap round to a match.
iges_bsplinesurf_128::iges_bsplinesurf_128(int u_count, int v_count, int u_degree, int v_degree, int closed_u,
                                           int closed_v, int polynomial, int periodic_u, int periodic_v,
                                           KORMDynamicArray<double> u_knots, KORMDynamicArray<double> v_knots,
                                           KORMDynamicArray<double> weights, KORMDynamicArray<double> coordinates,
                                           iges_xform_124Handle xform)
    : u_{u_count, u_degree, closed_u, periodic_u, std::move(u_knots)},
      v_{v_count, v_degree, closed_v, periodic_v, std::move(v_knots)},
      polynomial_(polynomial),
      weights_(std::move(weights)),
      coordinates_(std::move(coordinates)) {
  setTransform(std::move(xform));
  setValidity(std::int64_t{u_count} * v_count == weights_.count() && coordinates_.size() == 3 * weights_.size());
}

// The base is started afresh rather than copied, so the matrix and the validity have to be carried
// over by hand.
iges_bsplinesurf_128::iges_bsplinesurf_128(const iges_bsplinesurf_128& other)
    : MovesItsData(),
      u_(other.u_),
      v_(other.v_),
      polynomial_(other.polynomial_),
      weights_(other.weights_),
      coordinates_(other.coordinates_) {
  setTransform(other.copy_of_xform());
  setValidity(other.checkValidity());
}

// Takes nothing from a record whose sizes make no sense.
bool iges_bsplinesurf_128::read_sizes(const iges_pd_record& record) {
  std::array<int, first_knot_parameter - 1> values{};
  for (int n = 1; n < first_knot_parameter; ++n)
    if (!record.get_int_or_default(n, values[n - 1])) return false;

  const auto [last_u, last_v, u_degree, v_degree, closed_u, closed_v, polynomial, periodic_u, periodic_v] = values;
  // The file gives upper indices, so 3 means 4 points. INT_MAX is refused because adding one to it
  // would overflow.
  if (std::min(last_u, last_v) < 0 || std::max(last_u, last_v) == INT_MAX || std::min(u_degree, v_degree) < 1)
    return false;
  // Assigning the whole direction also clears the knots and range that an earlier attempt may have
  // left.
  u_ = {last_u + 1, u_degree, closed_u, periodic_u};
  v_ = {last_v + 1, v_degree, closed_v, periodic_v};
  polynomial_ = polynomial;
  return true;
}

// Counts in doubles, which no sizes can overflow.
bool iges_bsplinesurf_128::fits_in(const iges_pd_record& record) const {
  // A net of 4 by 4 points with degree 3 both ways needs 8 knots each way, 64 numbers for weights
  // and points and 4 for the range: with the 9 sizes, 93 parameters.
  const auto knots = [](const Direction& direction) { return 1.0 + direction.count + direction.degree; };
  const double weights_and_points = 4.0 * u_.count * v_.count;
  const double rectangle = 4.0;
  return first_knot_parameter - 1 + knots(u_) + knots(v_) + weights_and_points + rectangle <= record.param_count();
}

bool iges_bsplinesurf_128::read_values(const iges_pd_record& record) {
  int next = first_knot_parameter;
  bool complete = true;
  const auto read = [&](std::span<double> values) {
    // After the first failure nothing more is read, but the position still advances.
    complete = complete && record.get_doubles(next, values);
    next += static_cast<int>(values.size());
  };

  // The order of these reads is the file's: both knot lists, weights, points, then the range. Each
  // array gets its size before it is read into.
  for (Direction* direction : {&u_, &v_}) {
    direction->knots.resize(direction->count + direction->degree + 1);
    read(direction->knots);
  }
  weights_.resize(static_cast<std::size_t>(u_.count) * v_.count);
  coordinates_.resize(3 * weights_.size());
  in_file_order(u_.count, v_.count, [&](std::size_t place) { read({&weights_[place], 1}); });
  in_file_order(u_.count, v_.count, [&](std::size_t place) { read({&coordinates_[3 * place], 3}); });
  for (double* bound : {&u_.start, &u_.end, &v_.start, &v_.end}) read({bound, 1});
  // One direction with two different knots is enough; the surface is refused only when the knots
  // coincide in both.
  if (!complete || !(u_.has_extent() || v_.has_extent())) return false;

  u_.settle_range();
  v_.settle_range();
  return true;
}

// An empty list answers false, and its front is then never looked at.
bool iges_bsplinesurf_128::Direction::has_extent() const {
  return std::any_of(knots.begin(), knots.end(), [this](double knot) { return knot != knots.front(); });
}

// Puts the ends in order and inside the knots. A periodic range may lie anywhere, and stays as it is.
void iges_bsplinesurf_128::Direction::settle_range() {
  // A range narrower than the tolerance counts as not ascending. With knots from 0 to 1, a range
  // of 1.5 to 0.2 is swapped and then cut to 0.2 to 1.
  const bool ascending = start + Gk_Def::FuzzReal <= end;
  if (periodic) {
    kriges::verify(ascending);
    return;
  }
  if (!ascending) std::swap(start, end);
  start = std::max(start, knots.front());
  end = std::min(end, knots.back());
  // A range of 0 to 0 over knots from 0 to 1 becomes 0 to 1.
  if (Gk_Func::equal(start, end)) end = knots.back();
}

int iges_bsplinesurf_128::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    // Counts go back to upper indices here. The order must stay the same as in read_sizes and
    // read_values.
    out.integers(std::array{u_.count - 1, v_.count - 1, u_.degree, v_.degree, u_.closed, v_.closed, polynomial_,
                            u_.periodic, v_.periodic});
    out.reals(u_.knots).reals(v_.knots);
    in_file_order(u_.count, v_.count, [&](std::size_t place) { out.real(weights_[place]); });
    in_file_order(u_.count, v_.count, [&](std::size_t place) { out.reals({&coordinates_[3 * place], 3}); });
    out.real(u_.start).real(u_.end).real(v_.start).real(v_.end);
  });
}

void iges_bsplinesurf_128::getBounds(double* u_min, double* u_max, double* v_min, double* v_max) const {
  kriges::ParameterBox{u_.start, u_.end, v_.start, v_.end}.store(u_min, u_max, v_min, v_max);
}

std::vector<iges_genpoint3> iges_bsplinesurf_128::getCtrlPoint() const {
  std::vector<iges_genpoint3> points;
  points.reserve(weights_.size());
  // Points come in the order held, with v fastest, so they match the weights by index.
  for (std::size_t i = 0; i + 2 < coordinates_.size(); i += 3)
    points.emplace_back(coordinates_[i], coordinates_[i + 1], coordinates_[i + 2]);
  return points;
}

KORMDynamicArray<iges_genpoint3Handle> iges_bsplinesurf_128::getControlPtVec() const {
  KORMDynamicArray<iges_genpoint3Handle> points;
  points.reserve(weights_.size());
  for (const iges_genpoint3& point : getCtrlPoint()) points.add(make_handle<iges_genpoint3>(point));
  return points;
}

// Only the points move; weights, knots and range do not depend on the matrix.
void iges_bsplinesurf_128::move_data(kriges::Move& move) { move.matrix().move_points(coordinates_); }
