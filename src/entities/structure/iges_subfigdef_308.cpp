/*
 * Reads the listed members of a definition, passes its colour down to them, converts their unit
 * and writes them back. Members come from three sources: entities taken as they are, the roots of
 * referenced files, and the lines that section lining is turned into. Roots can be shared with
 * other references, so they are remembered while reading, and the colour step relies on that to
 * copy them before a change. For this reason the colour goes down only after the whole list is
 * read.
 */
#include "entities/structure/iges_subfigdef_308.h"

#include <algorithm>

#include "entities/curves/conversions.h"
#include "entities/fetch.h"
#include "entities/inherit_color.h"
#include "entities/parameter_writer.h"
#include "entities/structure/iges_associate_402.h"
#include "entities/structure/iges_externalref_416.h"
#include "entities/structure/iges_subfiginst_408.h"

namespace {

bool is_section_lines(const iges_entity& entity) {
  // Both ends count: 31 and 38 are section lines, 30 and 39 are not.
  return entity.entity_id() == kriges::entity_type::copious_data && entity.form() >= 31 && entity.form() <= 38;
}

// The member as an external reference, if it is one. Its type number goes first, since a cast that fails is slow and
// nearly every member is no reference.
iges_externalref_416Handle as_external_reference(const iges_entityHandle& member) {
  if (member->entity_id() != kriges::entity_type::external_reference) return {};
  return handle_cast<iges_externalref_416>(member);
}

// The definition that a member places, when it is an instance. One already read knows it, and its record is not
// joined a second time for that.
int placed_definition(int member, iges_scan& scan) {
  if (const iges_entityHandle known = scan.IsAlreadyRead(member);
      known && known->entity_id() == kriges::entity_type::subfigure_instance)
    if (const iges_subfigdef_308Handle placed = static_cast<const iges_subfiginst_408&>(*known).get_subfigdef())
      return placed->DE_line();
  return ir_get_subfig_def_ptr(member, scan);
}

// The entity as it was read, for one holder alone. One that cannot be copied stays shared.
iges_entityHandle own_copy(const iges_entityHandle& shared) {
  iges_entityHandle copy = shared->copy();
  if (!copy) return shared;
  ir_copy_entity_attributes(shared, copy);
  return copy;
}

}  // namespace

iges_subfigdef_308::iges_subfigdef_308(int de, iges_scan& scan) : MemberList(de, scan), name_() {
  const bool valid = read_entity(scan, [&](const iges_pd_record& record) {
    depth_ = record.get_int(1);
    name_ = record.get_string(2);
    if (iges_check_abort()) return false;

    KORMHashList<int> seen;
    const int listed = record.count_at(3, /*parameters_per_item=*/1);
    for (int i = 0; i < listed; ++i) {
      const int member = record.get_int(4 + i);
      // A pointer listed twice is taken once, at its first place. An instance that places this
      // very definition is left out, since the definition would otherwise contain itself.
      if (scan.IsValidDE(member) && seen.add(member) && placed_definition(member, scan) != de)
        read_member(member, scan);
    }
    return count() > 0;
  });
  // An invalid definition leaves the colours of its members alone.
  if (valid) propogateColor();
}

// Shares the group's members instead of copying them, so marking them as listed also shows in the
// group. The definition is valid even when the group is null or empty.
iges_subfigdef_308::iges_subfigdef_308(const iges_associate_402Handle& group) : name_("AssociativeInstance") {
  if (group) members_ = group->members();
  for (const iges_entityHandle& member : members_)
    if (member) member->setInlist(true);
  setValidity(true);
}

// Adds what one pointer stands for, which need not be one member: a reference gives all its roots,
// section lines give what their conversion yields, and anything else goes through take().
// Annotation is turned away before it is read.
void iges_subfigdef_308::read_member(int de, iges_scan& scan) {
  if (is_annotation(de, scan)) return;
  iges_entityHandle member = kriges::if_valid(ir_get_entity(de, scan));
  if (!member || !is_wanted(member)) return;

  if (const iges_externalref_416Handle reference = as_external_reference(member)) {
    // Without this note propogateColor() would colour the root itself, and the change would show
    // in every other definition that refers to the same file.
    for (const iges_entityHandle& root : reference->getEntitylist()) referenced_.add(root);
    members_.append(reference->getEntitylist());
    external_path_ = reference->GetActualStoragePath();
    reference->setInlist(true);
  } else if (is_section_lines(*member)) {
    members_.append(ir_copious_to_line_array(handle_cast<iges_curve>(member)));
  } else {
    take(std::move(member), scan);
  }
}

int iges_subfigdef_308::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    // The status has to be set before counted_pointers(), because that call makes the members
    // write themselves.
    for (const iges_entityHandle& member : members_)
      if (member) member->set_iges_status(IGES_PHYSICALLY_DEPENDENT);
    out.integer(depth_).string(name_).counted_pointers(members_);
  });
}

void iges_subfigdef_308::setName(const KORMString& name) { name_ = KORMStringAsciiCharUtil(name).str(); }

void iges_subfigdef_308::removeEntity(const iges_entityHandle& member) {
  if (const auto found = std::find(members_.begin(), members_.end(), member); found != members_.end())
    members_.erase(found);
}

void iges_subfigdef_308::propogateColor() {
  if (color() == IGES_NO_COLOR) return;
  KORMHashMap<iges_entityHandle, iges_entityHandle> own;  // a root listed again stays one entity here
  for (iges_entityHandle& member : members_) {
    // A member with a colour keeps it, and a shared root that has one is not copied at all.
    if (!member || kriges::has_color(*member)) continue;
    if (referenced_.contains(member)) {
      iges_entityHandle& copy = own[member];
      if (!copy) copy = own_copy(member);
      member = copy;
    }
    kriges::inherit_color(*member, *this);
  }
}

void iges_subfigdef_308::applyUnit(const iges_xform_124& m) {
  kriges::Move move(m);
  for (iges_entityHandle& member : members_) {
    if (member && member->entity_id() == kriges::entity_type::subfigure_instance) {
      // Another holder may still count on the old position, so a shared instance is replaced by a
      // copy here before it changes. The cast below holds for the copy too, as an instance copies
      // to an instance.
      if (member->GetReferenceCount() > 1) member = member->copy();
      static_cast<iges_subfiginst_408&>(*member).applyUnit(m);
    } else {
      move(member);
    }
  }
}

iges_subfigdef_308Handle ir_get_subfigdef(int de, iges_scan& scan) {
  return kriges::fetch_as<iges_subfigdef_308>(kriges::entity_type::subfigure_definition, de, scan);
}
