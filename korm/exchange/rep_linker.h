#pragma once

#include "korm/base/export.h"
#include "korm/base/hash_map.h"
#include "korm/base/result.h"
#include "korm/exchange/identifier.h"

// A source item and the items that a translation made of it.
struct KORMRepLink {
  KORMRepLink(const KORMIdentifier& from, KORMIdentifiers to) : source(from), targets(std::move(to)) {}

  KORMIdentifier source;
  KORMIdentifiers targets;
};

// Remembers what became of a source document's items, so that one importer can refer to another's work. It owns
// none of them: a target that its importer dropped again is gone, so look a target up before using it.
class KORM_API KORMRepLinker {
 public:
  // The last link of an item wins. A link from an item to itself only declares it: nothing is made of it yet.
  KORIResult AddLink(const KORMRepLink& link);
  // Answers Ok with an empty list for an item of which nothing was made.
  KORIResult GetLinkedItems(const KORMIdentifier& source, KORMIdentifiers& targets) const;

 private:
  KORMHashMap<const void*, KORMIdentifiers> links_;
};
