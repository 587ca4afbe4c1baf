// The Start and Global sections of a document's file, and what the framework is told of them.

#include <optional>
#include <string_view>

#include "api/api_iges.h"
#include "api/read_driver.h"
#include "core/options.h"
#include "document/document_tag.h"
#include "file/iges_scan.h"
#include "korm/base/date.h"
#include "korm/exchange/file_header.h"

namespace {

// The day of a time stamp, which is YYMMDD.HHNNSS or YYYYMMDD.HHNNSS; nothing for any other text.
std::optional<KORMString> format_date(std::string_view stamp) {
  // Without a dot, find gives npos and substr keeps the whole text.
  const std::string_view digits = stamp.substr(0, stamp.find('.'));
  if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
  // The month arithmetic below subtracts '0' from single characters, which gives a number for
  // digits alone.
  if (digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;

  // The last four digits are month and day, so the year takes what is left: 4 of 8 digits, or 2 of
  // 6.
  const std::string_view year = digits.substr(0, digits.size() - 4);
  const std::string_view month = digits.substr(year.size(), 2);
  const std::string_view day = digits.substr(year.size() + 2);
  KORMString month_name, date;
  // "07" becomes 0 * 10 + 7 = 7. A number that GetMonthStr refuses ends in no date.
  if (KORMDate::GetMonthStr((month[0] - '0') * 10 + (month[1] - '0'), month_name).IsFailure()) return std::nullopt;
  KORMDate::FormatDate(month_name, day, year, date);
  return date;
}

void copy_values(const KORMIgesHeaderInfo& from, KORMFileHeader& to) {
  // A null text is skipped, so an item set earlier keeps its value. The numeric items have no null
  // and are written on every call.
  const auto set_if_present = [&](const char* key, const char* text) {
    if (text) to.SetValue(key, text);
  };

  set_if_present("Date+Time of Creation", from.GetCreateTime());
  // The modification date is derived from the creation stamp, and only if format_date can read it;
  // the raw stamp is stored above either way.
  if (from.GetCreateTime())
    if (const std::optional<KORMString> date = format_date(from.GetCreateTime()))
      to.SetValue(KORMFileHeader::MODIFICATION_DATE, *date);
  set_if_present(KORMFileHeader::FILE_NAME, from.GetFileName());
  set_if_present(KORMFileHeader::AUTHOR, from.GetAuthor());
  set_if_present(KORMFileHeader::ORGANIZATION, from.GetAuthorOrganisation());
  set_if_present(KORMFileHeader::SOURCE_SYSTEM, from.GetSendingSystem());
  set_if_present("Sending Product ID", from.GetProductId());
  set_if_present("Receiving System ID", from.GetReceivingSystem());
  set_if_present("Preprocessor Version", from.GetPreprocessorVersion());
  to.SetValue(KORMFileHeader::VERSION, IGES_DocumentTag::getIgesVersionForValue(from.GetSpecVersion()));
  set_if_present(KORMFileHeader::UNITS, from.GetUnitString());
  to.SetValue("Units ID", from.GetUnitId());
  to.SetValue(KORMFileHeader::TOLERANCE, from.GetResolution());
  to.SetValue("Maximum Coordinate", from.GetMaxCoord());
  to.SetValue("Model Scale", from.GetModelScale());
  set_if_present(KORMFileHeader::COMMENT, from.GetStartSectionString());
  to.SetValue("Line Weight", from.GetLineWeight());
  to.SetValue("Line Width", from.GetLineWidth());
  to.SetString("Document Type", from.GetDocumentType());
}

}  // namespace

KORIResult IGES_DocumentTag::DoLoadHeader() {
  const KORIResult result = read_header();
  // After a Failure from the scan the header object exists, so what the scanner put into it still
  // reaches the unit and the items, while the caller gets the failure.
  if (result == KORIResult::CannotRead || !headerInfo) return result;

  KORMUnit unit = KORMUnit::Unknown;
  // SetUnit refuses a unit without an IGES keyword; the document then keeps the unit it had.
  if (KORMUnitValue::GetUnitFromString(headerInfo->GetUnitString(), unit).IsSuccess()) SetUnit(unit);
  UpdateFileHeaderInfo(headerInfo.get());
  return result;
}

// A successful read is done once. The flag is set at the very end, so after a failed scan the next
// call starts again with a new headerInfo.
KORIResult IGES_DocumentTag::read_header() {
  const KORMFile* file = GetFileHandle();
  if (!file || (!file->GetFilePath().IsValid() && !file->GetFilePointer())) return KORIResult::Unexpected;
  if (header_read_) return KORIResult::Ok;

  headerInfo = std::make_unique<KORMIgesHeaderInfo>();
  const KORMFilePath& path = file->GetFilePath();
  // Opens the file and closes it at once, to tell a file that cannot be opened (CannotRead) from
  // one whose scan fails (Failure).
  if (path.IsValid() && !korm::OwnedStream(path.OpenFile("rb"))) return KORIResult::CannotRead;
  // A valid path is preferred to an open stream. The path form is also given census_, which
  // read_roots later moves out and passes to the full read.
  const int status = path.IsValid() ? kriges::read_header_keeping_census(path, headerInfo.get(), census_)
                                    : api_iges_read_header_quiet(file->GetFilePointer(), headerInfo.get());
  if (status != kriges::scan_ok) return KORIResult::Failure;

  // The scanner leaves the Start text where the next file's will overwrite it.
  if (const auto& start_text = iges_options::ir_start_section_str)
    headerInfo->SetStartSectionString(start_text->c_str());
  header_read_ = true;
  return KORIResult::Ok;
}

KORIResult IGES_DocumentTag::UpdateFileHeaderInfo(KORMIgesHeaderInfo* header) {
  if (!header) return KORIResult::MissingInput;
  KORMFileHeader* items = nullptr;
  GetFileHeader(items);
  // The items are created on first use. If that fails there is nothing to copy into, and the call
  // still answers Ok.
  if (!items && InitializeFileHeader().IsSuccess()) GetFileHeader(items);
  if (items) copy_values(*header, *items);
  return KORIResult::Ok;
}

const char* IGES_DocumentTag::getIgesVersionForValue(int version_flag) {
  static constexpr const char* versions[] = {"1.0", "ANSI Y14.26M - 1981", "2.0", "3.0", "ASME/ANSI Y14.26M - 1987",
                                             "4.0", "ASME Y14.26M - 1989", "5.0", "5.1", "5.2",
                                             "5.3"};
  constexpr int latest = std::size(versions);
  // Flags count from 1: flag 8 picks versions[7], "5.0". Anything outside 1 to 11, such as 0 or
  // 12, picks the last entry, "5.3".
  return versions[(version_flag >= 1 && version_flag <= latest ? version_flag : latest) - 1];
}
