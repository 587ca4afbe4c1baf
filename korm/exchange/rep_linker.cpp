/*
 * Keeps, under each source item's native object, the list of what was made of it, which a later
 * link replaces as a whole.
 */
#include "korm/exchange/rep_linker.h"

KORIResult KORMRepLinker::AddLink(const KORMRepLink& link) {
  if (!link.source.IsValid()) return KORIResult::MissingInput;
  KORMIdentifiers& targets = links_[link.source.GetNativeObject()] = link.targets;
  // An item linked to itself and to one other item keeps only the other.
  targets.removeIf([&](const KORMIdentifier& target) { return target == link.source; });
  return KORIResult::Ok;
}

KORIResult KORMRepLinker::GetLinkedItems(const KORMIdentifier& source, KORMIdentifiers& targets) const {
  const KORMIdentifiers* linked = links_.find(source.GetNativeObject());
  targets = linked ? *linked : KORMIdentifiers();
  return KORIResult::Ok;
}
