/*
 * Checks that the reading and writing documents hand out representations of the very type they are
 * asked for. The reader loads only its header before it is questioned, while the writer is asked
 * straight after its creation. The header representation is then followed to the file header it
 * serves, which has to be the document's own object.
 */
#include <gmock/gmock.h>

#include "korm/exchange/assembly.h"
#include "korm/exchange/file_header.h"
#include "korm/exchange/rep_type.h"
#include "plugin/entry_points.h"
#include "tests/support/documents.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

using Representations = StartedEngine;

// A host asks a document for a representation by its type, and then asks the representation what it is.
TEST_F(Representations, EachAnswersTheTypeItWasMadeForAndTheHeaderServesTheDocumentsOwn) {
  IgesFile file;
  file.add("110,0,0,0,1,1,1");
  const ReaderDocument reader(file);
  ASSERT_EQ(reader->DoLoadHeader(), KORIResult::Ok);
  for (const KORMRepType& type :
       {korm::rep_type::brep, korm::rep_type::assembly, korm::rep_type::document_feature, korm::rep_type::header}) {
    KORMExportRepresentationHandle exporter;
    ASSERT_EQ(reader->GetTarvexExportRep(type, exporter), KORIResult::Ok) << type.GetName();
    EXPECT_EQ(exporter->GetType(), type);
    if (type == korm::rep_type::assembly) {
      // The cast is unchecked and relies on the assembly type yielding an assembly exporter, which
      // is why the type is compared first.
      EXPECT_EQ(static_cast<const KORMAssemblyExporter&>(*exporter).GetAssemblyRepType(), type);
    }
  }

  KORMDocument* created = nullptr;
  ASSERT_EQ(KORMIgesCreateWriterDocument(&created), KORIResult::Ok);
  // The handle holds the document from here on, so that it lives while importers are requested
  // from it.
  const KORMDocumentHandle writer = created;
  for (const KORMRepType& type : {korm::rep_type::brep, korm::rep_type::assembly, korm::rep_type::document_feature}) {
    KORMImportRepresentationHandle importer;
    ASSERT_EQ(writer->GetTarvexImportRep(type, importer), KORIResult::Ok) << type.GetName();
    EXPECT_EQ(importer->GetType(), type);
  }

  KORMExportRepresentationHandle header;
  ASSERT_EQ(reader->GetTarvexExportRep(korm::rep_type::header, header), KORIResult::Ok);
  KORMFileHeader* served = nullptr;
  ASSERT_EQ(static_cast<const KORMDefaultHeaderExporter&>(*header).GetFileHeader(served), KORIResult::Ok);
  KORMFileHeader* own = nullptr;
  reader->GetFileHeader(own);
  // Two null pointers would compare equal, and served is dereferenced below, so null is ruled out
  // first.
  ASSERT_NE(served, nullptr);
  EXPECT_EQ(served, own);
  KORMValue version;
  EXPECT_EQ(served->GetValue(KORMFileHeader::VERSION, version), KORIResult::Ok);
  // An unknown item has to be reported as a plain failure, distinct from an item that is present.
  EXPECT_EQ(served->GetValue("No such item", version), KORIResult::Failure);
}

}  // namespace
}  // namespace kriges::test
