// The part of the procedural interface that scans and reads.

#include "api/api_iges.h"
#include "api/opening.h"
#include "api/read_driver.h"
#include "core/message_catalogue.h"
#include "core/options.h"
#include "entities/seams.h"
#include "entities/type_sets.h"
#include "korm/base/locale.h"

using namespace kriges;

namespace {

// The log line is printed only when the file is open; for a failure, open_named has already
// printed its message and set the last error.
korm::OwnedStream open_for_scan(const char* file_name) {
  korm::OwnedStream stream = open_named(file_name, "rb");
  if (stream) igmorv_MesgMgr::PrintMesg(mesg::LogGenerated, file_name);
  return stream;
}

void publish_size(const iges_scan& scan) {
  iges_options::ir_total_entcount = scan.get_no_of_entities();
  iges_options::ir_no_lines = scan.file_line_count();
}

// Publishes the size whatever the status, so that after a failed scan the statistics belong to
// this file and not to an earlier one.
int take_census(iges_scan& scan, iges_scan_infoHandle& list, int& root_count) {
  root_count = 0;
  const int status = scan.check_and_scan_file(list, root_count);
  publish_size(scan);
  return status;
}

int scan_with_header(iges_scan& scan, KORMIgesHeaderInfo* header, int& root_count) {
  iges_scan_infoHandle list;
  return scan.check_and_scan_file(list, root_count, header);
}

int scan_with_header(iges_scan& scan, KORMIgesHeaderInfo* header) {
  int root_count = 0;
  return scan_with_header(scan, header, root_count);
}

// A subfigure entry makes an assembly whether or not it is supported or has roots; another type
// makes a part only if it is supported and has at least one root. So subfigure instances beside
// three trimmed surface roots give "Part+Assembly", the instances alone give "Assembly", and an
// empty list gives "Undetermined".
const char* document_type_of(const iges_scan_infoHandle& list) {
  bool has_assembly = false;
  bool has_part = false;
  for (iges_scan_infoHandle record = list; record; record = record->next_info()) {
    if (is_one_of(record->iges_id(), entity_type::subfigure_definition, entity_type::subfigure_instance))
      has_assembly = true;
    else if (record->supported() && record->roots() > 0)
      has_part = true;
  }
  if (has_assembly) return has_part ? "Part+Assembly" : "Assembly";
  return has_part ? "Part" : "Undetermined";
}

// Scans first, then puts the file's unit and tolerances in force, then reads the entities with
// them. A failed scan returns before `roots` or any of those settings is touched.
int read_file(std::FILE* stream, const KORMFilePath& path, KORMDynamicArray<iges_entityHandle>& roots,
              KORMIgesHeaderInfo* header, iges_scanHandle census = {}, Expansions* whole_read = nullptr) {
  // IGES writes its reals with a decimal point, while the host's locale may use a comma.
  const KORMLocalNumericLocaleOverride decimal_point;
  // On the heap, as external references nest whole reads.
  const iges_scanHandle scan = census ? std::move(census) : make_handle<iges_scan>(stream);
  // The stream that a census was made on has been closed since, so the scanner must be given the
  // open one before it scans.
  if (scan->iges_file_ptr() != stream) scan->set_filename(stream);
  scan->SetPath(path);
  if (whole_read) scan->join_read(*whole_read);
  int root_count = 0;
  if (const int status = scan_with_header(*scan, header, root_count); status != scan_ok) return status;
  // Nearly every entry that stands alone becomes a root; room made at once spares copying them as the list grows.
  roots.reserve(roots.size() + static_cast<std::size_t>(root_count));
  // The sender is classified first, because the tolerances depend on it. A referenced file comes
  // here without a header and so is read with the settings of the file that names it.
  if (header) {
    iges_options::set_ir_unit_id(header->GetUnitId());
    iges_classify_sending_system(header);
    iges_set_read_tolerances(header->GetUnitId());
  }
  const int result = read_iges_entities(*scan, roots);
  // Comes after the entities, as a referenced file publishes its own size while they are read; the
  // outermost file publishes last, and its numbers stay.
  publish_size(*scan);
  if (result == scan_ok) set_file_error({});  // A referenced file may have left its own.
  return result;
}

// Lends a stream to a scanner that outlives it.
class LentStream {
 public:
  LentStream(iges_scan& scan, std::FILE* stream) : scan_(scan) { scan.set_filename(stream); }
  LentStream(const LentStream&) = delete;
  ~LentStream() { scan_.forget_stream(); }

 private:
  iges_scan& scan_;
};

}  // namespace

int api_iges_scan_file(const char* file_name, iges_scan_infoHandle& list, int& root_count) {
  const korm::OwnedStream stream = open_for_scan(file_name);
  return stream ? api_iges_scan_file(stream.get(), list, root_count) : scan_failed;
}

int api_iges_scan_file(std::FILE* stream, iges_scan_infoHandle& list, int& root_count) {
  if (!is_given(stream)) return scan_failed;
  iges_scan scan(stream);
  return take_census(scan, list, root_count);
}

int api_iges_scan_file_with_scanner(const char* file_name, const iges_scanHandle& scan, int& root_count) {
  const korm::OwnedStream stream = open_for_scan(file_name);
  // Either failure leaves `root_count` as the caller had it.
  if (!stream || !scan) return scan_failed;
  // Declared after `stream`, so it is destroyed first: the scanner forgets the stream before the
  // stream is closed.
  const LentStream lent(*scan, stream.get());
  iges_scan_infoHandle list;
  return take_census(*scan, list, root_count);
}

int api_iges_read_header(const char* file_name, KORMIgesHeaderInfo* header) {
  const korm::OwnedStream stream = open_for_scan(file_name);
  if (!stream) return scan_failed;
  const int status = api_iges_read_header(stream.get(), header);
  // Runs after a failed scan too, with whatever the header then holds; only a file that cannot be
  // opened leaves the earlier classification in force.
  iges_classify_sending_system(header);
  return status;
}

int api_iges_read_header(std::FILE* stream, KORMIgesHeaderInfo* header) {
  if (!is_given(stream)) return scan_failed;
  const KORMLocalNumericLocaleOverride decimal_point;
  iges_scan scan(stream);
  const int status = scan_with_header(scan, header);
  // Publishes the entity count alone; the line count keeps its earlier value.
  iges_options::ir_total_entcount = scan.get_no_of_entities();
  return status;
}

// Unlike the form above, publishes no statistics and prints no message when the stream is null.
int api_iges_read_header_quiet(std::FILE* stream, KORMIgesHeaderInfo* header) {
  if (!is_given_quietly(stream)) return scan_failed;
  const KORMLocalNumericLocaleOverride decimal_point;
  iges_scan scan(stream);
  return scan_with_header(scan, header);
}

int api_iges_read_header_doc_type(const KORMFilePath& path, KORMIgesHeaderInfo* header) {
  iges_scanHandle census;
  return read_header_keeping_census(path, header, census);
}

// `census` is emptied at the start and set only at the end, so after any failure it is empty and
// the next read scans the file afresh.
int kriges::read_header_keeping_census(const KORMFilePath& path, KORMIgesHeaderInfo* header, iges_scanHandle& census) {
  census.reset();
  const korm::OwnedStream stream = open_quietly(path, "rb");
  if (!stream) return scan_failed;
  const KORMLocalNumericLocaleOverride decimal_point;
  const iges_scanHandle scan = make_handle<iges_scan>(stream.get());
  if (const int status = scan->file_check(); status != scan_ok) return status;
  iges_scan_infoHandle list;
  int root_count = 0;
  const int status = scan->check_and_scan_file(list, root_count, header);
  iges_classify_sending_system(header);
  if (status != scan_ok) return status;
  if (header) header->SetDocumentType(document_type_of(list));
  // The path is what read_with_census compares to tell whether the census belongs to the file that
  // it is asked to read.
  scan->SetPath(path);
  scan->keep_entries_for_next_census();
  census = scan;
  return status;
}

// Without a path there is nothing to match a census against, so a stream is scanned anew.
int api_iges_read(std::FILE* stream, KORMDynamicArray<iges_entityHandle>& roots, KORMIgesHeaderInfo* header) {
  return is_given_quietly(stream) ? read_file(stream, {}, roots, header) : scan_failed;
}

int api_iges_read(const KORMFilePath& path, KORMDynamicArray<iges_entityHandle>& roots, KORMIgesHeaderInfo* header) {
  return read_with_census(path, roots, header, {});
}

int kriges::read_with_census(const KORMFilePath& path, KORMDynamicArray<iges_entityHandle>& roots,
                             KORMIgesHeaderInfo* header, iges_scanHandle census) {
  // A census of another file is dropped rather than refused; read_file then makes a scanner of its
  // own.
  if (census && !(census->GetPath() == path)) census.reset();
  const korm::OwnedStream stream = open_quietly(path, "rb");
  return stream ? read_file(stream.get(), path, roots, header, std::move(census)) : scan_failed;
}

int kriges::read_referenced_file(const KORMFilePath& path, KORMDynamicArray<iges_entityHandle>& roots,
                                 Expansions& whole_read) {
  const korm::OwnedStream stream = open_quietly(path, "rb");
  return stream ? read_file(stream.get(), path, roots, nullptr, {}, &whole_read) : scan_failed;
}
