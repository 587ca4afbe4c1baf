#pragma once

#include <memory>
#include <string>
#include <vector>

#include "korm/base/export.h"
#include "korm/base/file.h"
#include "korm/base/handle.h"
#include "korm/base/options.h"
#include "korm/base/result.h"
#include "korm/base/text.h"
#include "korm/base/unit.h"
#include "korm/exchange/rep_type.h"
#include "korm/exchange/representation.h"

class KORMFileHeader;
class KORMRepLinker;

// A model in one format: the source or the target of a translation. A translator derives its document from this.
class KORM_API KORMDocument : public KORMReferenceCount {
 public:
  KORMDocument();
  KORMDocument(const KORMDocument&) = delete;
  KORMDocument& operator=(const KORMDocument&) = delete;
  ~KORMDocument() override;

  // The name of the format.
  virtual KORIResult GetType(KORMString& type) const = 0;

  KORIResult SetFileHandle(KORMFileHandle file);
  // Empty for a document that has no file.
  const KORMFileHandle& GetFileHandle() const noexcept { return file_; }

  virtual KORIResult SetUnit(KORMUnit unit);
  KORIResult GetUnit(KORMUnit& unit) const;
  // The unit that a target document would like to be given.
  virtual KORIResult GetDefaultUnit(KORMUnit& unit);

  // The user's choices for this document.
  KORMOptions& GetOptions() noexcept { return options_; }
  // Looks in the document's options, then in its context's. Answers Ok, with null for an option that is not set.
  KORIResult GetUserOption(std::string_view name, KORMOption*& option);
  virtual KORIResult SetInternalOption(const KORMString& name, const KORMValue& value);

  virtual KORIResult GetSupportedExportRepTypes(KORMRepTypes& types) = 0;
  virtual KORIResult GetSupportedImportRepTypes(const KORMRepTypes& offered, KORMRepTypes& types) = 0;
  virtual KORIResult GetPreferredExportRepTypes(KORMRepTypes& types) { return GetSupportedExportRepTypes(types); }
  // Each call makes a new representation.
  virtual KORIResult GetTarvexExportRep(const KORMRepType& type, KORMExportRepresentationHandle& representation) = 0;
  virtual KORIResult GetTarvexImportRep(const KORMRepType& type, KORMImportRepresentationHandle& representation) = 0;
  // The document's one exporter of a type, made at the first call. The document keeps it.
  KORIResult GetExportRep(const KORMRepType& type, KORMExportRepresentation*& representation);

  virtual KORIResult DoLoadHeader() { return KORIResult::Ok; }
  virtual KORIResult DoLoad() { return KORIResult::Ok; }
  virtual KORIResult DoPostProcess() { return KORIResult::Ok; }
  virtual KORIResult DoSave() { return KORIResult::NotSupported; }

  // Null until InitializeFileHeader has made one.
  KORIResult GetFileHeader(KORMFileHeader*& header) const;
  KORIResult InitializeFileHeader();

  // Null until InitializeRepLinker, or a call with `create`, has made one.
  KORIResult GetRepLinker(KORMRepLinker*& linker, bool create);
  KORIResult InitializeRepLinker();

  // The translation that the document takes part in, or null. Whoever sets it clears it before it dies.
  KORMConverter* GetTranslationContext() const noexcept { return context_; }
  KORIResult SetTranslationContext(KORMConverter* context);

  // Whether the model behind the document dies with it.
  bool GetNativeDocumentCaptive() const noexcept { return captive_; }
  KORIResult SetNativeDocumentCaptive(bool captive);

 protected:
  // Stores a unit without asking the derived SetUnit.
  void StoreUnit(KORMUnit unit) noexcept { unit_ = unit; }

 private:
  KORMFileHandle file_;
  KORMUnit unit_ = KORMUnit::Millimeter;
  KORMOptions options_;
  std::vector<KORMExportRepresentationHandle> exporters_;
  std::unique_ptr<KORMFileHeader> header_;
  std::unique_ptr<KORMRepLinker> linker_;
  KORMConverter* context_ = nullptr;
  bool captive_ = true;
};

using KORMDocumentHandle = Handle<KORMDocument>;

struct KORM_API KORMDocumentUtils {
  // The narrow name of a document's format; empty for no document.
  static std::string GetXType(const KORMDocument* document);
};
