#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "korm/base/export.h"
#include "korm/base/handle.h"
#include "korm/base/options.h"
#include "korm/base/result.h"
#include "korm/exchange/identifier.h"
#include "korm/exchange/rep_type.h"

class KORMAttributeExporter;
class KORMConverter;
class KORMDocument;
class KORMExportRepresentation;
class KORMImportRepresentation;

using KORMExportRepresentationHandle = Handle<KORMExportRepresentation>;
using KORMImportRepresentationHandle = Handle<KORMImportRepresentation>;

// One aspect of a document (its bodies, its assembly, its groups) on its way in or out. It is of no use once its
// document has died.
class KORM_API KORMRepresentation : public KORMReferenceCount {
 public:
  explicit KORMRepresentation(KORMDocument* document) : document_(document) {}

  virtual KORMRepType GetType() const = 0;
  KORMDocument* GetDocument() const noexcept { return document_; }
  // The document's; null outside a translation.
  KORMConverter* GetTranslationContext() const;

  // The representation's own options. Both getters answer Ok, with null for a name that they do not know.
  KORMOptions& GetOptions() noexcept { return options_; }
  KORIResult SetOption(std::string_view name, const KORMValue& value);
  KORIResult GetOption(std::string_view name, KORMOption*& option);
  // What the user chose for the document, else the representation's own option.
  KORIResult GetUserOption(std::string_view name, KORMOption*& option);
  virtual KORIResult ProcessUserOptions() { return KORIResult::Ok; }

  // An exporter that another of the framework's libraries makes.
  static KORIResult LoadRepresentation(std::string_view library, std::string_view factory, KORMDocument* document,
                                       KORMExportRepresentationHandle& representation);

 private:
  KORMDocument* document_;
  KORMOptions options_;
};

// Hands a document's content to the framework.
class KORM_API KORMExportRepresentation : public KORMRepresentation {
 public:
  using KORMRepresentation::KORMRepresentation;

  // Adds the defaults that this exporter's content wants.
  virtual KORIResult GetRequiredOptions(KORMOptions&) { return KORIResult::Ok; }
  // The attribute exporter stays the representation's; null when its items have no attributes.
  virtual KORIResult GetAttributeExporter(KORMAttributeExporter*& exporter);
  virtual KORIResult DoPreProcess() { return KORIResult::Ok; }
  virtual KORIResult DoPostProcess() { return KORIResult::Ok; }
};

// How many items of each kind an importer made.
class KORMDefaultImporterSummary {
 public:
  struct Item {
    std::string name;
    int count;
  };

  void AddItem(std::string name, int count) { items_.push_back({std::move(name), count}); }
  const std::vector<Item>& GetItems() const noexcept { return items_; }

 private:
  std::vector<Item> items_;
};

// Takes another document's content into its own.
class KORM_API KORMImportRepresentation : public KORMRepresentation {
 public:
  using KORMRepresentation::KORMRepresentation;

  virtual KORIResult SetRequiredOptions() { return KORIResult::Ok; }
  // Tells the source how this importer wants its content.
  virtual KORIResult SetExporterOptions(KORMExportRepresentation*) { return KORIResult::Ok; }
  virtual KORIResult Import(KORMExportRepresentation* source) = 0;
  virtual KORIResult FillSummary() { return KORIResult::Ok; }

  // Null until InitializeKORMImporterSummary has made one.
  KORIResult GetSummary(KORMDefaultImporterSummary*& summary);
  KORIResult InitializeKORMImporterSummary();

 private:
  std::shared_ptr<KORMDefaultImporterSummary> summary_;
};
