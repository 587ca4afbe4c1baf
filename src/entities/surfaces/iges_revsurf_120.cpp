/*
 * Reads, checks, writes and moves a surface made by turning a curve about an axis. The reader
 * stores the angles before it fetches the curves, because the test for a swept area that ends the
 * reading needs both. A surface without an axis or generatrix, with a composite generatrix or with
 * no area is refused.
 */
#include "entities/surfaces/iges_revsurf_120.h"

#include <cmath>
#include <optional>
#include <utility>

#include "core/message_catalogue.h"
#include "entities/curves/points.h"
#include "entities/curves/private_copy.h"
#include "entities/fetch.h"
#include "entities/parameter_writer.h"
#include "entities/seams.h"
#include "entities/surfaces/support.h"
#include "korm/base/tolerance.h"

namespace {

namespace entity_type = kriges::entity_type;

// Some senders round 2π to three digits; without the snap the surface would not close.
constexpr double full_turn_slack = 0.01;

// A line in the space of the surface.
struct Segment {
  // The two lines may carry different matrices, so their ends can be compared only once both are
  // placed.
  explicit Segment(const iges_curve& line)
      : start(kriges::placed_by(line, line.getStartPoint())), end(kriges::placed_by(line, line.getEndPoint())) {}

  iges_genpoint3 start;
  iges_genpoint3 end;
};

bool is_line(const iges_curveHandle& curve) { return curve && curve->entity_id() == entity_type::line; }

// The other end of a generatrix that has one at an end of the axis.
std::optional<iges_genpoint3> free_end(const Segment& generatrix, const Segment& axis) {
  // A generatrix lying along the whole axis matches too; the end returned is then on the axis, at
  // distance zero.
  for (const iges_genpoint3& axis_end : {axis.start, axis.end}) {
    if (axis_end == generatrix.start) return generatrix.end;
    if (axis_end == generatrix.end) return generatrix.start;
  }
  return std::nullopt;
}

double distance_from(const Segment& axis, const iges_genpoint3& point) {
  if (point == axis.start || point == axis.end) return 0.0;
  const KORMPoint3D along = kriges::coordinates(axis.end - axis.start);
  // The cross product's length is the distance times the axis length. For an axis from the origin
  // to (0, 0, 2) and the point (3, 0, 1) it is 6, and 6 / 2 = 3.
  return kriges::coordinates(point - axis.start).VectorProduct(along).Length() / along.Length();
}

}  // namespace

iges_revsurf_120::iges_revsurf_120(int de, iges_scan& scan) : MovesItsData(de, scan) {
  read_entity(scan, [&](const iges_pd_record& record) {
    start_angle_ = record.get_double(3);
    end_angle_ = record.get_double(4);
    return read_curves(record, scan) && !isDegenerate();
  });
}

iges_revsurf_120::iges_revsurf_120(iges_curveHandle axis, iges_curveHandle generatrix, iges_xform_124Handle xform)
    : axis_(std::move(axis)), generatrix_(std::move(generatrix)) {
  setTransform(std::move(xform));
  // Valid without a call to isDegenerate: both angles are still 0 here, so a cone would count as
  // having no area.
  setValidity(true);
}

bool iges_revsurf_120::read_curves(const iges_pd_record& record, iges_scan& scan) {
  axis_ = ir_get_curve(record.get_int(1), scan);
  if (!axis_) return false;
  generatrix_ = kriges::ir_get_curve_as_held(record.get_int(2), scan);
  if (!generatrix_) {
    igmorv_MesgMgr::PrintMesg(kriges::mesg::NotASurface, entity_id(), DE_line());
    return false;
  }
  if (generatrix_->entity_id() != entity_type::composite_curve) return true;
  kriges::report_composite_rail(*this);
  return false;
}

bool iges_revsurf_120::isDegenerate() const {
  if (!is_line(axis_) || !is_line(generatrix_)) return false;
  const Segment axis(*axis_), generatrix(*generatrix_);
  const std::optional<iges_genpoint3> rim = free_end(generatrix, axis);
  if (!rim) return false;
  const double slant = (generatrix.end - generatrix.start).length();
  // This is the area of a cone's side: a full turn with radius 3 and slant 5 gives 2π * 0.5 * 3 *
  // 5 = 15π. An end angle below the start makes it negative, which also counts as degenerate.
  return Gk_Func::lesseq((end_angle_ - start_angle_) * 0.5 * distance_from(axis, *rim) * slant, 0.0);
}

int iges_revsurf_120::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    if (!out.required_pointer(axis_) || !out.required_pointer(generatrix_)) return false;
    out.real(start_angle_).real(end_angle_);
    return true;
  });
}

void iges_revsurf_120::getBounds(double* u_min, double* u_max, double* v_min, double* v_max) const {
  // The end angle alone decides, not the sweep. 6.28 is about 0.0032 short of 2π, so the range
  // ends at 2π, while the stored angle stays 6.28.
  const bool full_turn = std::abs(end_angle_ - korm::two_pi) < full_turn_slack;
  // The range 0 to 1 in u stands for a line, and also when there is no generatrix.
  kriges::ParameterBox box{0.0, 1.0, start_angle_, full_turn ? korm::two_pi : end_angle_};
  if (generatrix_ && !is_line(generatrix_)) {
    box.u_min = generatrix_->getStartParam();
    box.u_max = generatrix_->getEndParam();
    // The geometry of these has other parameters than their entities store.
    if (kriges::is_one_of(generatrix_->entity_id(), entity_type::conic_arc, entity_type::copious_data,
                          entity_type::offset_curve))
      kriges::get_curve_domain(generatrix_, box.u_min, box.u_max);
  }
  box.store(u_min, u_max, v_min, v_max);
}

void iges_revsurf_120::move_data(kriges::Move& move) {
  move(axis_);
  move(generatrix_);
  // A mirror changes the hand of the sweep. Other surfaces may turn about the same axis, and reverse it for themselves.
  if (move.mirrors() && axis_) {
    // The copy is taken after the move, so it already lies in the new place; only this surface
    // then sees the reversed axis.
    axis_ = kriges::private_copy(*axis_);
    axis_->reverse();
  }
}
