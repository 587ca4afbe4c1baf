/*
 * Keeps an ordered list of entity tags that can be grown one by one, where a null member is
 * refused, or replaced whole, where the list is taken as it comes.
 */
#include "topology/bodies/group.h"

#include <utility>

KORMIGESGroup::KORMIGESGroup(KORMDynamicArray<IGES_EntityTagHandle> members) : members_(std::move(members)) {}

KORIResult KORMIGESGroup::appendEntity(IGES_EntityTagHandle member) {
  if (!member) return KORIResult::Failure;
  members_.add(std::move(member));
  return KORIResult::Ok;
}

int KORMIGESGroup::getNumberOfEntities() const { return members_.count(); }

IGES_EntityTagHandle KORMIGESGroup::getEntityAt(int index) const { return members_.valueAt(index); }

void KORMIGESGroup::setGroupEntities(KORMDynamicArray<IGES_EntityTagHandle> members) { members_ = std::move(members); }

KORMDynamicArray<IGES_EntityTagHandle> KORMIGESGroup::getGroupEntities() const { return members_; }

// Lets go of the handles only; the members themselves are not unhooked.
void KORMIGESGroup::unHook() { members_.clear(); }
