// For hosts that drive the reader and the writer directly: the procedural interface and the option front, by way of
// the document.

#include "api/api_iges.h"
#include "core/message_catalogue.h"
#include "core/message_log.h"
#include "core/option_doc.h"
#include "document/document_tag.h"
#include "file/scan_report.h"

namespace {

// The caller's stream is the message file while this lives, and stays open afterwards.
class BorrowedMessageFile {
 public:
  explicit BorrowedMessageFile(std::FILE* stream) { init_igmorv_mesg_file(stream); }
  BorrowedMessageFile(const BorrowedMessageFile&) = delete;
  BorrowedMessageFile& operator=(const BorrowedMessageFile&) = delete;
  ~BorrowedMessageFile() { close_igmorv_mesg_file(/*keep_stream=*/true); }
};

}  // namespace

bool IGES_DocumentTag::init(IGMORV_CallbackStr* callback) {
  igmorv_MesgMgr::InitMorvMesg(callback ? callback->callback : nullptr);
  return true;
}

void IGES_DocumentTag::scanfile(const char* path, std::FILE* messages) {
  const BorrowedMessageFile message_file(messages);
  const korm::OwnedStream stream(KORMFilePath(path).OpenFile("rb"));
  if (!stream) return;

  const auto scan = make_handle<iges_scan>(stream.get());
  int root_count = 0;
  if (scan->file_check() == kriges::scan_ok) print_scan_list(scan->scan_file(root_count));
}

KORMIgesHeaderInfo* IGES_DocumentTag::getFileHeader(const char* path) {
  auto header = std::make_unique<KORMIgesHeaderInfo>();
  if (api_iges_read_header(path, header.get()) != kriges::scan_ok) return nullptr;
  return header.release();
}

int IGES_DocumentTag::mask_By_DE(int count, const int* pointers) {
  return api_iges_mask_entities_with_DE(count, pointers);
}

int IGES_DocumentTag::mask_Entities(int count, const int* types) { return api_iges_mask_entities(count, types); }

int IGES_DocumentTag::setheader(const char* author, const char* organisation, const char* product_id,
                                const char* receiving_system) {
  headerDefined = true;
  return api_iges_define_header(author, organisation, product_id, receiving_system);
}

int IGES_DocumentTag::setReadUntrimmedSurfacesFromFile(bool read) {
  IGES_OptionDoc::setReadUntrimmedSurfacesFromFile(read);
  return 1;
}

int IGES_DocumentTag::setReadFacesFromFile(bool read) {
  IGES_OptionDoc::setReadFacesFromFile(read);
  return 1;
}

int IGES_DocumentTag::setReadSolidsFromFile(bool read) {
  IGES_OptionDoc::setReadSolidsFromFile(read);
  return 1;
}

int IGES_DocumentTag::setReadCurvesFromFile(bool read) {
  IGES_OptionDoc::setReadCurvesFromFile(read);
  return 1;
}

int IGES_DocumentTag::setReadGroupEntFromFile(bool read) {
  IGES_OptionDoc::setReadGroupEntFromFile(read);
  return 1;
}

int IGES_DocumentTag::setReadSubfigEntFromFile(bool read) {
  IGES_OptionDoc::setReadSubfigEntFromFile(read);
  return 1;
}

int IGES_DocumentTag::setReadMaskInclusive(bool inclusive) {
  IGES_OptionDoc::setReadMaskInclusive(inclusive);
  return 1;
}

bool IGES_DocumentTag::getReadUntrimmedSurfacesFromFile() const {
  return IGES_OptionDoc::getReadUntrimmedSurfacesFromFile();
}

bool IGES_DocumentTag::getReadFacesFromFile() const { return IGES_OptionDoc::getReadFacesFromFile(); }

bool IGES_DocumentTag::getReadSolidsFromFile() const { return IGES_OptionDoc::getReadSolidsFromFile(); }

bool IGES_DocumentTag::getReadCurvesFromFile() const { return IGES_OptionDoc::getReadCurvesFromFile(); }

bool IGES_DocumentTag::getReadGroupEntFromFile() const { return IGES_OptionDoc::getReadGroupEntFromFile(); }

bool IGES_DocumentTag::setEOLcharLenForWrite(int length) { return IGES_OptionDoc::setEOLcharLenForWrite(length); }

bool IGES_DocumentTag::getEOLcharLenForWrite(int& length) const {
  return IGES_OptionDoc::getEOLcharLenForWrite(length);
}

bool IGES_DocumentTag::setIGESUnitForWrite(const char* unit) { return IGES_OptionDoc::setIGESUnitForWrite(unit); }

bool IGES_DocumentTag::getIGESUnitForWrite(char*& unit) const { return IGES_OptionDoc::getIGESUnitForWrite(unit); }
