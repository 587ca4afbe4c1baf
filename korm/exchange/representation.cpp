/*
 * Holds the options of a document's importers and exporters, finds their translation context, and
 * keeps an importer's summary. A user option is sought in the document first and then among the
 * representation's own. The document pointer is checked before it is followed, so a representation
 * without a document still answers from its own options.
 */
#include "korm/exchange/representation.h"

#include "korm/exchange/attribute_exporter.h"
#include "korm/exchange/document.h"
#include "korm/exchange/file_header.h"

KORMConverter* KORMRepresentation::GetTranslationContext() const {
  return document_ ? document_->GetTranslationContext() : nullptr;
}

KORIResult KORMRepresentation::SetOption(std::string_view name, const KORMValue& value) {
  options_.AddOption(name, value);
  return KORIResult::Ok;
}

KORIResult KORMRepresentation::GetOption(std::string_view name, KORMOption*& option) {
  option = options_.GetOption(name);
  return KORIResult::Ok;
}

KORIResult KORMRepresentation::GetUserOption(std::string_view name, KORMOption*& option) {
  option = nullptr;
  if (document_) document_->GetUserOption(name, option);
  return option ? KORIResult(KORIResult::Ok) : GetOption(name, option);
}

KORIResult KORMRepresentation::LoadRepresentation(std::string_view library, std::string_view factory,
                                                  KORMDocument* document,
                                                  KORMExportRepresentationHandle& representation) {
  // Cleared first, so that a refused pair of names leaves null and not an earlier exporter.
  representation.reset();
  if (library != "KORMDefaultHeaderExporter" || factory != "KORMCreateDefaultHeaderExporter")
    return KORIResult::NotSupported;
  representation = make_handle<KORMDefaultHeaderExporter>(document);
  return KORIResult::Ok;
}

KORIResult KORMExportRepresentation::GetAttributeExporter(KORMAttributeExporter*& exporter) {
  exporter = nullptr;
  return KORIResult::Ok;
}

KORIResult KORMImportRepresentation::GetSummary(KORMDefaultImporterSummary*& summary) {
  summary = summary_.get();
  return KORIResult::Ok;
}

KORIResult KORMImportRepresentation::InitializeKORMImporterSummary() {
  // A second call starts an empty summary, and a pointer that GetSummary gave before must not be
  // used after it.
  summary_ = std::make_shared<KORMDefaultImporterSummary>();
  return KORIResult::Ok;
}

KORMAttributeExporter::~KORMAttributeExporter() = default;
