#include "plugin/entry_points.h"

#include <new>

#include "core/engine.h"
#include "document/document_tag.h"

namespace {

// The one place where an object leaves the library without a holder.
int create_document(KORMDocument** document, bool reader, bool writer) {
  if (!document) return KORIResult::Unexpected;
  *document = nullptr;  // should the constructor throw
  *document = new (std::nothrow) IGES_DocumentTag(reader, writer);
  return *document ? KORIResult::Ok : KORIResult::Unexpected;
}

}  // namespace

int KORMIgesLoader() {
  IGES_System::Instance.startEngine();
  return KORIResult::Ok;
}

int KORMIgesUnloader() {
  IGES_System::Instance.stopEngine();
  return KORIResult::Ok;
}

int KORMIgesCreateReaderDocument(KORMDocument** document) {
  return create_document(document, /*reader=*/true, /*writer=*/false);
}

int KORMIgesCreateWriterDocument(KORMDocument** document) {
  return create_document(document, /*reader=*/false, /*writer=*/true);
}
