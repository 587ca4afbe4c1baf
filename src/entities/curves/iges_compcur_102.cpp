/*
 * Chains member curves that other entities may hold too, so what matters throughout is who shares
 * a member. Reading gathers the valid members, passes on the level and then bakes the matrix into
 * copies, in that order. Baking and reversing replace each member with a private copy first,
 * whereas a later move acts on the members in place. A running sum of the members' bulk lets the
 * scanner refuse composites that would grow too large.
 */
#include "entities/curves/iges_compcur_102.h"

#include <algorithm>
#include <unordered_set>

#include "core/diagnostics.h"
#include "entities/curves/private_copy.h"
#include "entities/fetch.h"
#include "entities/parameter_writer.h"

iges_compcur_102::iges_compcur_102(int de, iges_scan& scan) : iges_curve(de, scan) {
  if (!read_entity(scan, [&](const iges_pd_record& record) { return read_members(record, scan); })) return;
  // Before the matrix makes copies of the members, which keep the level they have then.
  if (!scan.reads_whole_file()) TransmitAttributes();
  iges_compcur_102::apply();
}

iges_compcur_102::iges_compcur_102(const iges_compcur_102& other) : iges_curve() {
  members_.reserve(other.members_.size());
  // Going through `addCurve` sums the bulk afresh, so members that were removed from the source no
  // longer count. A curve listed twice becomes two separate copies.
  for (const iges_curveHandle& member : other.members_) addCurve(member->make_copy());
  copy_state_from(other);
}

bool iges_compcur_102::read_members(const iges_pd_record& record, iges_scan& scan) {
  const int listed = record.count_at(1, /*parameters_per_item=*/1);
  members_.reserve(listed);
  for (int i = 0; i < listed; ++i) {
    if (iges_curveHandle member = kriges::if_valid(ir_get_curve(record.get_int(2 + i), scan))) {
      // A repeated member counts each time it is listed, so nested composites that repeat each
      // other multiply their bulk.
      members_bulk_ += member->bulk();
      members_.add(std::move(member));
    }
  }
  if (const int claimed = record.get_int(1); claimed > count())
    kriges::log_line("Composite Curve #", DE_line(), " contained ", claimed - count(), " invalid curve(s).");

  if (scan.admit_curve_bulk(members_bulk_)) return true;
  kriges::log_line("Composite curve repeats its members too often. DE: ", DE_line());
  members_.clear();
  return false;
}

int iges_compcur_102::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) { out.counted_pointers(members_); });
}

void iges_compcur_102::apply(const iges_xform_124& m) {
  const iges_xform_124Handle keep_alive = get_xform();  // `m` may be this very matrix.
  // The composite's own matrix goes into the members first, so that `m` acts on curves that are
  // already in place.
  if (!m.is_pure_scale()) apply();
  move_by(m, [&](const iges_xform_124& step) { move_members(step); });
}

void iges_compcur_102::apply() {
  bake_xform([&](const iges_xform_124& own) {
    // A matrix that changes nothing leaves the members shared and saves the copies.
    if (own.is_pure_scale() && own.getScale() == 1) return;
    for (iges_curveHandle& member : members_) {
      // The copy comes first because another entity may hold the same curve. A curve listed twice
      // gets a copy for each listing, so each is transformed once.
      member = kriges::private_copy(*member);
      member->apply(own);
    }
  });
}

void iges_compcur_102::move_members(const iges_xform_124& m) {
  std::unordered_set<const iges_curve*> moved;  // A curve that is listed twice moves once.
  // A reference count of 1 means a single listing, which needs no entry in the set. Iterating by
  // reference matters here, as a copied handle would raise the count.
  for (const iges_curveHandle& member : members_)
    if (member->GetReferenceCount() == 1 || moved.insert(member).second) member->apply(m);
}

iges_curveHandle iges_compcur_102::make_copy() const {
  iges_curveHandle result = make_handle<iges_compcur_102>(*this);
  result->setValidity(!members_.empty());
  return result;
}

iges_genpoint3 iges_compcur_102::getStartPoint() const {
  return members_.empty() ? iges_genpoint3() : members_.front()->getStartPoint();
}

iges_genpoint3 iges_compcur_102::getEndPoint() const {
  return members_.empty() ? iges_genpoint3() : members_.back()->getEndPoint();
}

void iges_compcur_102::reverse() {
  std::reverse(members_.begin(), members_.end());
  for (iges_curveHandle& member : members_) {
    member = kriges::private_copy(*member);
    // Order and direction have to change together for the ends to meet: A→B, B→C becomes C→B, B→A.
    member->reverse();
  }
}

bool iges_compcur_102::isParametric() const {
  return !members_.empty() && std::all_of(members_.begin(), members_.end(),
                                          [](const iges_curveHandle& member) { return member->isParametric(); });
}

void iges_compcur_102::addCurve(iges_curveHandle curve) {
  if (!curve) return;
  // Has to precede the move, which gives the handle away.
  members_bulk_ += curve->bulk();
  members_.add(std::move(curve));
  setValidity(true);
}

bool iges_compcur_102::holds_alone(const iges_curve& member) const {
  const auto listings = std::count(members_.begin(), members_.end(), &member);
  // A member listed twice with a count of 2 is held alone; a count of 3 means another holder. A
  // handle that the caller keeps counts as one too.
  return member.GetReferenceCount() <= listings;
}

void iges_compcur_102::TransmitAttributes() {
  // A level below 1 counts as none. Shared members are set too, unlike in `give_level`.
  if (level() < 1) return;
  for (const iges_curveHandle& member : members_)
    if (member->level() < 1) member->set_level(level());
}

// A composite among the members that this one holds alone is a copy of its own, which no scanner knows of: it gives
// its level first, as it would have when it was read.
void iges_compcur_102::give_level(int level) {
  for (const iges_curveHandle& member : members_) {
    if (!holds_alone(*member)) continue;
    if (member->entity_id() == kriges::entity_type::composite_curve)
      static_cast<iges_compcur_102&>(*member).give_level(member->level());
    if (level >= 1 && member->level() < 1) member->set_level(level);
  }
}
