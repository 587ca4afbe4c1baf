// The scanner's one pass over the Directory Entry section.
//
// Each entry's two lines are read once, in the file's order, into `entries_`, where entry i stands at index i, for
// the pointer 2i + 1; what the census makes of the status field is kept in the entry, so that a census taken again of
// a file that has not changed counts the kept entries and reads no line. Each entry adds one to the count of its
// type's slot, to the slot's hidden and root counts as its status says, and to its masked count where the masks name
// it, or to no slot when its type has none; the independent ones add to the caller's count of roots. The list
// answered holds one record for each slot whose count is above zero, in the order of their types.

#include <algorithm>
#include <string>

#include "core/diagnostics.h"
#include "core/message_catalogue.h"
#include "core/option_doc.h"
#include "file/abort_callback.h"
#include "file/file_reader.h"
#include "file/iges_scan.h"
#include "file/last_error.h"
#include "file/layout.h"
#include "file/masks.h"
#include "file/number_parsing.h"

using namespace kriges;

namespace {

// Slot 0 counts type 0, and the slots after it the types from 100 on.
constexpr int first_counted_type = 100;

constexpr int status_column = 8 * layout::field_width;

std::int8_t status_pair(const char* pair) {
  if (is_digit(pair[0]) && is_digit(pair[1])) return static_cast<std::int8_t>((pair[0] - '0') * 10 + pair[1] - '0');
  return static_cast<std::int8_t>(parse_int({pair, 2}).value_or(0));
}

DirectoryEntry parse_entry(const char* first_line, const char* second_line) {
  const auto field = [&](int number) {
    return number <= 10 ? first_line + (number - 1) * layout::field_width
                        : second_line + (number - 11) * layout::field_width;
  };
  DirectoryEntry entry{.type = parse_field(field(1)),
                       .parameter_line = parse_field(field(2)),
                       .parameter_line_count = parse_field(field(14)),
                       .line_font = parse_field(field(4)),
                       .level = parse_field(field(5)),
                       .xform = parse_field(field(7)),
                       .line_weight = parse_field(field(12)),
                       .color = parse_field(field(13)),
                       .form = static_cast<std::int16_t>(parse_field(field(15))),
                       .blank_status = status_pair(field(9)),
                       .subordinate_switch = status_pair(field(9) + 2),
                       .entity_use = status_pair(field(9) + 4)};
  if (load_eight(field(18)) != in_every_byte(' ')) std::copy_n(field(18), label_length, entry.label.begin());
  return entry;
}

// Where the scan has come, for the host.
void tick_entry() {
  KORMCallbackShared::IsAborted();
  ++iges_options::ir_no_lines_scanned;
  IGES_OptionDoc::tickReadPhase();
}

void print_lines_summary(const iges_scan& scan) {
  igmorv_MesgMgr::PrintMesg(mesg::LinesSummaryTitle);
  igmorv_MesgMgr::PrintMesg(mesg::StartLines, scan.section_line_count(start_section));
  igmorv_MesgMgr::PrintMesg(mesg::GlobalLines, scan.section_line_count(global_section));
  igmorv_MesgMgr::PrintMesg(mesg::DirectoryLines, scan.section_line_count(directory_section));
  igmorv_MesgMgr::PrintMesg(mesg::DataLines, scan.section_line_count(parameter_section));
  igmorv_MesgMgr::PrintMesg(mesg::TerminateLines);
}

}  // namespace

iges_scan_infoHandle iges_scan::scan_file(int& root_count) {
  if (host_has_stopped_reading()) return {};
  const bool entries_known = has_kept_census();
  kept_census_.reset();
  const int lines_above = section_line_count(start_section) + section_line_count(global_section);
  shape_.total_lines = 0;
  iges_options::ir_no_lines_scanned = lines_above;
  init_iges_ent_count(entries_known);
  print_lines_summary(*this);

  if (entries_known) {
    for (int index = 0; index < shape_.entity_count; ++index) {
      tick_entry();
      count_entry(entries_[index], index, root_count);
    }
  } else {
    FileWindow file(stream_);
    const int stride = layout::record_length + shape_.eol_length;
    std::int64_t offset = offset_of(directory_section);
    for (int index = 0; index < shape_.entity_count; ++index, offset += 2 * stride) {
      tick_entry();
      const std::string_view lines = file.at(offset, 2 * stride);
      const DirectoryEntry fields = parse_entry(lines.data(), lines.data() + stride);
      if (fields.type == 0 && !parse_int(lines.substr(0, layout::field_width))) {
        log_line("Error in IGES file");
        set_file_error("the Directory Entry on line " + std::to_string(lines_above + 2 * index + 1) + " has no type");
        return {};
      }
      ScannedEntry& entry = *fillIgesEntList(fields.type, 2 * index);
      static_cast<DirectoryEntry&>(entry) = fields;
      const std::string_view status = lines.substr(status_column, layout::field_width);
      entry.is_hidden = ishidden(status);
      entry.is_root = isRoot(status);
      entry.is_independent = status[3] == '0';
      count_entry(entry, index, root_count);
    }
  }

  shape_.total_lines =
      lines_above + section_line_count(directory_section) + section_line_count(kriges::parameter_section) + 1;
  iges_options::ir_no_lines_scanned = shape_.total_lines;
  KORMCallbackShared::IsAborted();
  iges_scan_infoHandle list = make_scan_list();
  if (!list) set_file_error("the Directory Entry section holds no entity of an IGES type");
  return list;
}

void iges_scan::init_iges_ent_count(bool entries_known) {
  type_counts_ = {};
  if (entries_known) return;
  release_tables();
  entries_.reserve(shape_.entity_count);
}

void iges_scan::count_entry(const ScannedEntry& entry, int index, int& root_count) {
  increment_id_count(entry.type);
  add_ent_trait(entry.type, entry.is_hidden, entry.is_root, ismasked(entry.type, index));
  root_count += entry.is_independent;
}

void iges_scan::keep_entries_for_next_census() {
  kept_census_.reset();
  if (const std::optional<FileStamp> stamp = stamp_of(stream_)) kept_census_ = KeptCensus{shape_, *stamp};
  stream_ = nullptr;
}

bool iges_scan::has_kept_census() const {
  if (!kept_census_ || entries_.size() != static_cast<std::size_t>(shape_.entity_count)) return false;
  const Shape& kept = kept_census_->shape;
  return kept.eol_length == shape_.eol_length && kept.parameter_delimiter == shape_.parameter_delimiter &&
         kept.record_delimiter == shape_.record_delimiter && kept.section_lines == shape_.section_lines &&
         kept.entity_count == shape_.entity_count && stamp_of(stream_) == kept_census_->stamp;
}

iges_scan::TypeCounts* iges_scan::counts_of(int type) {
  if (type == 0) return &type_counts_.front();
  if (type < first_counted_type || type - first_counted_type + 1 >= std::ssize(type_counts_)) return nullptr;
  return &type_counts_[type - first_counted_type + 1];
}

void iges_scan::increment_id_count(int type) {
  if (TypeCounts* counts = counts_of(type)) ++counts->count;
}

ScannedEntry* iges_scan::fillIgesEntList(int type, int line_index) {
  const int index = line_index / 2;
  if (line_index < 0 || index >= shape_.entity_count) return nullptr;
  if (entries_.size() <= static_cast<std::size_t>(index)) entries_.resize(index + 1);
  entries_[index] = {};
  entries_[index].type = type;
  return &entries_[index];
}

void iges_scan::add_ent_trait(int type, bool hidden, bool root, bool masked) {
  TypeCounts* counts = counts_of(type);
  if (!counts) return;
  counts->hidden += hidden;
  counts->roots += root;
  counts->masked += masked && (root || type == 0);
}

bool iges_scan::ishidden(std::string_view status) { return status.starts_with("01"); }

bool iges_scan::isRoot(std::string_view status) {
  const auto is_zero = [](char digit) { return digit == '0' || digit == ' '; };
  return status.size() >= 4 && is_zero(status[2]) && is_zero(status[3]);
}

bool iges_scan::ismasked(int type, int index) {
  return masks().pointers.lists(2 * index + 1) || masks().types.lists(type);
}

iges_scan_infoHandle iges_scan::make_scan_list() const {
  iges_scan_infoHandle head;
  for (int slot = static_cast<int>(type_counts_.size()) - 1; slot >= 0; --slot) {
    const auto [count, hidden, roots, masked] = type_counts_[slot];
    if (count == 0) continue;
    const int type = slot == 0 ? 0 : first_counted_type + slot - 1;
    iges_scan_infoHandle record = make_handle<iges_scan_info>(type, count, hidden, roots, masked);
    record->set_next(std::move(head));
    head = std::move(record);
  }
  return head;
}
