/*
 * Stores header items by key and reads them back as values or as text, while the exporter hands
 * out the document's own header, not a copy.
 */
#include "korm/exchange/file_header.h"

#include "korm/exchange/document.h"

KORIResult KORMFileHeader::SetValue(const KORMString& key, const KORMValue& value) {
  items_[key] = value;
  return KORIResult::Ok;
}

KORIResult KORMFileHeader::SetString(const KORMString& key, const KORMString& text) { return SetValue(key, text); }

KORIResult KORMFileHeader::GetValue(const KORMString& key, KORMValue& value) const {
  const KORMValue* item = items_.find(key);
  // A miss leaves the caller's value as it was.
  if (!item) return KORIResult::Failure;
  value = *item;
  return KORIResult::Ok;
}

KORIResult KORMFileHeader::GetString(const KORMString& key, KORMString& text) const {
  const KORMValue* item = items_.find(key);
  return item ? item->GetValue(text) : KORIResult(KORIResult::Failure);
}

KORIResult KORMDefaultHeaderExporter::GetFileHeader(KORMFileHeader*& header) const {
  // Can answer Ok with a null header, when the document has not initialized one, so callers must
  // test the pointer too.
  return GetDocument()->GetFileHeader(header);
}
