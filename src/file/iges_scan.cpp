/*
 * Runs the read of one file and keeps the state that its entities share while they are read. The
 * frame is measured first, then the header is read, then the entities are scanned, and each step
 * relies on the figures of the one before. During the scan, references and expansions are admitted
 * against limits that grow with the size of the file, and scope objects track which entity is
 * being read and how deep its references go.
 */
#include "file/iges_scan.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "core/diagnostics.h"
#include "core/limits.h"
#include "core/message_catalogue.h"
#include "file/abort_callback.h"
#include "file/entity_types.h"
#include "file/file_frame.h"
#include "file/file_reader.h"
#include "file/header_info.h"
#include "file/last_error.h"
#include "file/layout.h"
#include "file/parameter_section.h"
#include "file/scan_events.h"
#include "file/scan_report.h"

using namespace kriges;

iges_scan::iges_scan(std::FILE* stream) : stream_(stream) {}

iges_scan::~iges_scan() = default;

// Takes over the stream, the measured shape and the type counts. The tables of entries, entities
// and parameters stay those of this scan.
iges_scan& iges_scan::operator=(const iges_scan& other) {
  if (this == &other) return *this;
  stream_ = other.stream_;
  shape_ = other.shape_;
  type_counts_ = other.type_counts_;
  return *this;
}

void iges_scan::set_filename(std::FILE* stream) {
  verify(stream);
  stream_ = stream;
}

// An end-of-line length of 0 or a blank delimiter means that the file has not been measured or
// understood. A section without lines makes the scan invalid too.
bool iges_scan::isValid() const {
  return stream_ && shape_.eol_length != 0 && param_delimitor() != ' ' && record_delimitor() != ' ' &&
         shape_.entity_count != 0 && std::count(shape_.section_lines.begin(), shape_.section_lines.end(), 0) == 0;
}

int iges_scan::check_and_scan_file(iges_scan_infoHandle& list, int& root_count, KORMIgesHeaderInfo* header) {
  set_file_error({});
  if (host_has_stopped_reading()) return scan_failed;
  if (const int status = file_check(); status != scan_ok) return status;
  // Takes the header values when the caller wants none, since the header has to be read in either
  // case.
  KORMIgesHeaderInfo unwanted_header;
  if (const int status = read_header(header ? *header : unwanted_header); status != scan_ok) return status;

  send_start_read_entities_event();
  list = scan_file(root_count);
  if (!list) return scan_failed;
  print_read_options();
  send_end_read_entities_event(list, KORIResult::Ok);
  return scan_ok;
}

// The figures are stored whatever the status is, so after a failure the shape describes the failed
// attempt and not an earlier file.
int iges_scan::file_check() {
  FileFrame frame;
  const ScanStatus status = measure_frame(stream_, frame);
  shape_.eol_length = frame.eol_length;
  shape_.section_lines = frame.section_lines;
  shape_.total_lines = frame.total_lines;
  shape_.entity_count = frame.entity_count;
  return status;
}

// Sections follow one another in lines of equal length. With 80 columns and a two-byte line end, 3
// earlier lines give 3 * 82 = 246.
std::int64_t iges_scan::offset_of(int section) const {
  std::int64_t lines = 0;
  for (int earlier = 0; earlier < section; ++earlier) lines += shape_.section_lines[earlier];
  return lines * (layout::record_length + shape_.eol_length);
}

int iges_scan::ir_get_lines(int section, int first, int count, std::string& text) {
  text.clear();
  if (first < 1 || std::int64_t{first} + std::max(count, 1) - 1 > section_line_count(section)) {
    igmorv_MesgMgr::PrintMesg(mesg::LineNotAccessible, first);
    return 0;
  }
  FileWindow file(stream_);
  const std::int64_t stride = layout::record_length + shape_.eol_length;
  for (int i = 0; i < count; ++i) text += file.at(offset_of(section) + (first - 1 + i) * stride, layout::data_columns);
  return 0;
}

int iges_scan::ir_get_lines(int section, int first, int count, char* text) {
  std::string lines;
  const int answer = ir_get_lines(section, first, count, lines);
  // The caller's buffer needs room for the data columns of all the lines and for the terminating
  // zero.
  if (text) std::memcpy(text, lines.c_str(), lines.size() + 1);
  return answer;
}

void iges_scan::store(int de, iges_entityHandle entity) {
  // The slots are made for the first real entity, so clearing one before that has nothing to do.
  if (!IsValidDE(de) || is_traceless_ || (slots_.empty() && !entity)) return;
  if (slots_.empty()) slots_.resize(entries_.size());
  slots_[index_of(de)].set_entity(std::move(entity));
  // What was made of the entity that was there goes with it.
  for (auto* conversions : {&copious_as_lines_, &copious_as_splines_})
    if (!conversions->empty()) conversions->erase(de);
}

bool iges_scan::admit_reference(int de) {
  if (!IsValidDE(de)) return false;
  // An entry that is still being read would close a cycle. Otherwise its height adds to the
  // current depth: at depth 3, a target of height 4 needs a limit of at least 7.
  ScannedEntry& target = entry(de);
  // Counting the height of what is already read bounds the depth of the model too, not only that of the stack.
  if (target.is_being_read || depth_ + std::max<int>(target.height, 1) > limits::reference_depth) return false;
  // Lets the reader's own height include a target that was read earlier.
  deepest_height_ = std::max<int>(deepest_height_, target.height);
  if (reader_ && reader_->type != kriges::entity_type::associativity) target.is_part = true;
  return true;
}

bool iges_scan::admit_curve_bulk(std::size_t bulk) {
  Budget& budget = expansions().curve_bulk;
  // The allowance is added once per scan, so the frame must be measured before the first call.
  if (!std::exchange(has_added_curve_bulk_, true))
    budget.allowed += static_cast<std::int64_t>(limits::curve_bulk_per_line) * shape_.total_lines;
  // Checked before the cast, as a larger bulk would turn negative and pass for a small one.
  return bulk <= static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max()) &&
         budget.take(static_cast<std::int64_t>(bulk));
}

Expansions& iges_scan::build_budgets() {
  Expansions& whole = expansions();
  if (!std::exchange(has_added_build_allowance_, true)) {
    const std::int64_t entities = shape_.entity_count;
    whole.faces.allowed += limits::faces_per_entity * entities;
    whole.coedges.allowed += limits::coedges_per_entity * entities;
    whole.evaluations.allowed += limits::evaluations_per_entity * entities;
  }
  return whole;
}

// A refused count is not added, so a smaller one may still fit: with 90 of 100 used, 20 is refused
// and 10 is then accepted.
bool iges_scan::admit_copied_members(std::int64_t count) {
  if (copied_members_ + count > std::int64_t{limits::nested_members_per_entity} * shape_.entity_count) return false;
  copied_members_ += count;
  return true;
}

// Made at the first call with the section's place, line end and delimiters as they are then, so
// these must be known by that time. Each iges_pd_record keeps a reference to it and has to be gone
// before release_tables.
ParameterSection& iges_scan::parameter_section() {
  if (!parameters_)
    parameters_ = std::make_unique<ParameterSection>(
        stream_, offset_of(kriges::parameter_section), section_line_count(kriges::parameter_section), shape_.eol_length,
        Delimiters{shape_.parameter_delimiter, shape_.record_delimiter}, expansions().parameter_lines);
  return *parameters_;
}

void iges_scan::release_tables() {
  // The roots of the files that the read refers to are the caller's now, and hold no more references than it gives.
  own_expansions_.files.clear();
  parameters_.reset();
  values_.clear();
  copious_as_lines_.clear();
  copious_as_splines_.clear();
  // Assigning a new table gives back the capacity that clear() may keep.
  slots_ = decltype(slots_)();
  entries_ = decltype(entries_)();
}

// Saves the state of the entity around this one and starts its height count at 0. The scope keeps
// a reference into the entry table, so the table must not be released or resized while it lives.
ReadingScope::ReadingScope(iges_scan& scan, int de)
    : scan_(scan),
      entry_(scan.entry(de)),
      outer_reader_(std::exchange(scan.reader_, &entry_)),
      outer_height_(std::exchange(scan.deepest_height_, 0)) {
  entry_.is_being_read = true;
  ++scan_.depth_;
}

ReadingScope::~ReadingScope() {
  --scan_.depth_;
  scan_.reader_ = outer_reader_;
  entry_.is_being_read = false;
  // An entity without references gets height 1, and one that refers to heights 1 and 3 gets 4.
  entry_.height = static_cast<std::uint16_t>(scan_.deepest_height_ + 1);
  // Passes the height on to the outer entity, whose own deepest reference may be higher.
  scan_.deepest_height_ = std::max<int>(outer_height_, entry_.height);
}

// While this lives, store() keeps nothing. The earlier value is put back at the end, so an inner
// scope does not end an outer one.
TracelessReading::TracelessReading(iges_scan& scan)
    : scan_(scan), was_traceless_(std::exchange(scan.is_traceless_, true)) {}

TracelessReading::~TracelessReading() { scan_.is_traceless_ = was_traceless_; }

ReadingWithinTheFile::ReadingWithinTheFile(iges_scan& scan)
    : scan_(scan), was_within_(std::exchange(scan.is_within_the_file_, true)) {}

// Puts back the saved value and not false, for the same nesting.
ReadingWithinTheFile::~ReadingWithinTheFile() { scan_.is_within_the_file_ = was_within_; }
