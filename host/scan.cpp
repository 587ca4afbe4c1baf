/*
 * Scans a file without building a document, then prints its header fields and a table of its
 * entity types. Both are printed only after the scan has succeeded, so a failed one leaves
 * standard output empty.
 */
#include <iomanip>
#include <iostream>

#include "api/api_iges.h"
#include "document/document_tag.h"
#include "host/commands.h"
#include "host/plugin.h"

namespace host {
namespace {

void print_header(const KORMIgesHeaderInfo& header) {
  const auto row = [](const char* name, const auto& value) {
    // The width holds for the name alone, as a stream drops it after one output; the left
    // alignment stays set.
    std::cout << std::left << std::setw(16) << name << value << '\n';
  };
  const auto text_row = [&](const char* name, const char* text) {
    if (text && *text) row(name, KORMString(text).utf8());
  };
  text_row("file name", header.GetFileName());
  text_row("product", header.GetProductId());
  text_row("sending system", header.GetSendingSystem());
  text_row("preprocessor", header.GetPreprocessorVersion());
  text_row("author", header.GetAuthor());
  text_row("organisation", header.GetAuthorOrganisation());
  text_row("created", header.GetCreateTime());
  row("IGES version", KORMString(IGES_DocumentTag::getIgesVersionForValue(header.GetSpecVersion())).utf8());
  text_row("unit", header.GetUnitString());
  row("model scale", header.GetModelScale());
  row("resolution", header.GetResolution());
}

void print_census(const iges_scan_infoHandle& list) {
  // Right alignment undoes what print_header left on the stream. The heading matches the widths
  // below: 4 for the type, then 9 for each number, so names start after 31 characters and two
  // spaces.
  std::cout << "\ntype    count    roots   hidden  name\n" << std::right;
  for (iges_scan_infoHandle info = list; info; info = info->next_info()) {
    std::cout << std::setw(4) << info->iges_id();
    for (const int number : {info->count(), info->roots(), info->hidden()}) std::cout << std::setw(9) << number;
    std::cout << "  " << info->name() << (info->supported() ? "\n" : " (not supported)\n");
  }
}

}  // namespace

void scan(const Request& request, const Plugin&) {
  // Comes before the open below, which would wait for a writer if the input were a FIFO.
  require_readable(request.input);
  const korm::OwnedStream stream(KORMFilePath(request.input).OpenFile("rb"));
  KORMIgesHeaderInfo header;
  iges_scan_infoHandle list;
  int roots = 0;
  // The scan borrows the stream, which stays owned here and outlives it.
  if (make_handle<iges_scan>(stream.get())->check_and_scan_file(list, roots, &header) != kriges::scan_ok)
    throw file_failure(request.input, "not an IGES file");

  print_header(header);
  print_census(list);
}

}  // namespace host
