/*
 * Holds the state that a document carries through a translation, with default answers that a
 * format may override. Exporters, file header and linker are made on demand and then kept, so
 * later calls get the same object. The context is a bare pointer, used here to find options that
 * the document itself lacks.
 */
#include "korm/exchange/document.h"

#include "korm/exchange/converter.h"
#include "korm/exchange/file_header.h"
#include "korm/exchange/rep_linker.h"

KORMDocument::KORMDocument() = default;

KORMDocument::~KORMDocument() = default;

KORIResult KORMDocument::SetFileHandle(KORMFileHandle file) {
  file_ = std::move(file);
  return KORIResult::Ok;
}

KORIResult KORMDocument::SetUnit(KORMUnit unit) {
  unit_ = unit;
  return KORIResult::Ok;
}

KORIResult KORMDocument::GetUnit(KORMUnit& unit) const {
  unit = unit_;
  return KORIResult::Ok;
}

KORIResult KORMDocument::GetDefaultUnit(KORMUnit& unit) {
  unit = KORMUnit::Millimeter;
  return KORIResult::Ok;
}

KORIResult KORMDocument::GetUserOption(std::string_view name, KORMOption*& option) {
  option = options_.GetOption(name);
  // The document's own option wins; the context, and through it any parent translation, is asked
  // only when there is none.
  if (!option && context_) option = context_->FindUserOption(name);
  return KORIResult::Ok;
}

KORIResult KORMDocument::SetInternalOption(const KORMString& name, const KORMValue& value) {
  KORMInternalOptionManager::AddOption(name.utf8(), value);
  return KORIResult::Ok;
}

KORIResult KORMDocument::GetExportRep(const KORMRepType& type, KORMExportRepresentation*& representation) {
  for (const KORMExportRepresentationHandle& exporter : exporters_) {
    if (exporter->GetType() != type) continue;
    representation = exporter;
    return KORIResult::Ok;
  }
  // Cleared first, so that a failure below leaves the caller with null and not with an old
  // pointer.
  representation = nullptr;
  KORMExportRepresentationHandle made;
  const KORIResult result = GetTarvexExportRep(type, made);
  if (result.IsFailure()) return result;
  // Success without an exporter counts as a failure. This also keeps null handles out of the list,
  // where the loop above would call GetType on them.
  if (!made) return KORIResult::Unexpected;
  // Stored only after both checks, so a type that failed is tried afresh at the next call. The
  // caller gets a bare pointer, which the document's handle keeps alive.
  representation = exporters_.emplace_back(std::move(made));
  return result;
}

KORIResult KORMDocument::GetFileHeader(KORMFileHeader*& header) const {
  header = header_.get();
  return KORIResult::Ok;
}

KORIResult KORMDocument::InitializeFileHeader() {
  // An existing header is kept, so a second call does not lose items that were already set.
  if (!header_) header_ = std::make_unique<KORMFileHeader>();
  return KORIResult::Ok;
}

KORIResult KORMDocument::GetRepLinker(KORMRepLinker*& linker, bool create) {
  if (create) InitializeRepLinker();
  linker = linker_.get();
  return KORIResult::Ok;
}

KORIResult KORMDocument::InitializeRepLinker() {
  if (!linker_) linker_ = std::make_unique<KORMRepLinker>();
  return KORIResult::Ok;
}

KORIResult KORMDocument::SetTranslationContext(KORMConverter* context) {
  context_ = context;
  return KORIResult::Ok;
}

KORIResult KORMDocument::SetNativeDocumentCaptive(bool captive) {
  captive_ = captive;
  return KORIResult::Ok;
}

std::string KORMDocumentUtils::GetXType(const KORMDocument* document) {
  KORMString type;
  if (document) document->GetType(type);
  return type.utf8();
}
