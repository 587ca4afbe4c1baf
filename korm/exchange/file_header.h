#pragma once

#include "korm/base/export.h"
#include "korm/base/hash_map.h"
#include "korm/base/options.h"
#include "korm/base/result.h"
#include "korm/base/text.h"
#include "korm/exchange/representation.h"

// What a file says about itself, as items under the framework's keys or any other text.
class KORM_API KORMFileHeader {
 public:
  static constexpr const char* AUTHOR = "Author";
  static constexpr const char* COMMENT = "Comment";
  static constexpr const char* FILE_NAME = "File Name";
  static constexpr const char* MODIFICATION_DATE = "Modification Date";
  static constexpr const char* ORGANIZATION = "Organization";
  static constexpr const char* SOURCE_SYSTEM = "Source System";
  static constexpr const char* TOLERANCE = "Tolerance";
  static constexpr const char* UNITS = "Units";
  static constexpr const char* VERSION = "Version";

  KORIResult SetValue(const KORMString& key, const KORMValue& value);
  KORIResult SetString(const KORMString& key, const KORMString& text);
  // Both fail for an unknown key, GetString also for an item that is no text.
  KORIResult GetValue(const KORMString& key, KORMValue& value) const;
  KORIResult GetString(const KORMString& key, KORMString& text) const;

  const KORMHashMap<KORMString, KORMValue>& GetItems() const noexcept { return items_; }

 private:
  KORMHashMap<KORMString, KORMValue> items_;
};

// The "Header" representation of any document: it serves the document's file header.
class KORM_API KORMDefaultHeaderExporter final : public KORMExportRepresentation {
 public:
  using KORMExportRepresentation::KORMExportRepresentation;

  KORMRepType GetType() const override { return korm::rep_type::header; }
  KORIResult GetFileHeader(KORMFileHeader*& header) const;
};
