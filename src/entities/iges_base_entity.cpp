#include "entities/iges_base_entity.h"

#include <algorithm>
#include <string_view>

#include "core/options.h"
#include "entities/parameter_writer.h"
#include "file/iges_pd_record.h"
#include "file/iges_scan.h"
#include "file/layout.h"
#include "file/line_writer.h"
#include "file/number_formatting.h"
#include "file/write_state.h"

using namespace kriges;

void iges_ent_info::set_label(const char* label) {
  if (!label) return;
  const std::string_view text = label;
  decltype(label_) kept{};
  text.substr(text.size() - std::min<std::size_t>(text.size(), label_length)).copy(kept.data(), label_length);
  label_ = kept;
}

iges_base_entity::iges_base_entity(int de, iges_scan& scan) {
  if (!scan.IsValidDE(de)) {
    line_font_ = line_weight_ = 1;
    subordinate_switch_ = IGES_PHYSICALLY_DEPENDENT;
    return;
  }
  const DirectoryEntry& entry = scan.entry(de);
  de_ = de;
  level_ = entry.level;
  blank_status_ = entry.blank_status;
  line_font_ = entry.line_font;
  line_weight_ = entry.line_weight;
  form_ = entry.form;
  set_iges_status(entry.subordinate_switch);
  set_entity_use(entry.entity_use);
  set_color(entry.color < 0 ? IGES_CUSTOM_COLOR : entry.color <= IGES_WHITE ? entry.color : IGES_NO_COLOR);
  std::copy(entry.label.begin(), entry.label.end(), label_.begin());

  is_root_ = independent() && entity_use_ != IGES_USE_ANNOTATION;
  parameter_line_ = entry.parameter_line;
  parameter_line_count_ = entry.parameter_line_count;
  xform_pointer_ = entry.xform;
  color_pointer_ = std::min(entry.color, 0);
  ++iges_options::n_entities_processed;
}

bool iges_base_entity::read_record(iges_scan& scan, Step<const iges_pd_record> read) {
  if (!scan.admit_reference(de_)) return false;
  const ReadingScope reading(scan, de_);
  int success = 0;
  const iges_pd_record record(scan, parameter_line_, parameter_line_count_, de_, success);
  return success && read(record);
}

void iges_base_entity::finish_reading(iges_scan& scan) {
  scan.mark_read(de_);
  is_valid_ = true;
}

void iges_base_entity::ir_get_DE_parameter(int field, const char* lines, char* text, const iges_scan& scan) {
  constexpr int fields_per_line = 10;
  *text = '\0';
  if (field < 1 || field > 2 * fields_per_line) return;
  const char* line = field > fields_per_line ? lines + layout::record_length + scan.eol_char_len() : lines;
  const char* start = line + (field - 1) % fields_per_line * layout::field_width;
  const bool is_sequence_number = field % fields_per_line == 0;
  *std::copy(start + is_sequence_number, start + layout::field_width, text) = '\0';
}

bool iges_base_entity::is_written() const { return written_.write == write_state.number; }

int iges_base_entity::write_record(std::FILE* de_stream, std::FILE* pd_stream, Step<ParameterWriter> fill) {
  ParameterBuffer* buffer = write_state.buffer;
  if (!buffer) return 0;
  // The buffer is a stack: the unfinished record of the entity that refers to this one lies before `start`.
  const std::size_t start = buffer->size();
  buffer->commit(format_integer(buffer->room(number_room), entity_id()));
  ParameterWriter out(*buffer, de_stream, pd_stream);
  const bool is_filled = fill(out);
  if (is_filled) {
    buffer->append(';');
    iw_write_pd_lines(buffer->from(start), pd_stream, parameter_line_, parameter_line_count_);
    write_DE_section(de_stream, entity_id());
  }
  buffer->truncate(start);
  return is_filled;
}

void iges_base_entity::write_DE_section(std::FILE* de_stream, int type) {
  const auto narrow = [](int status) { return static_cast<std::int8_t>(std::clamp(status, -1, 99)); };
  DirectoryEntry entry{.type = type,
                       .parameter_line = parameter_line_,
                       .parameter_line_count = parameter_line_count_,
                       .line_font = line_font_,
                       .level = level_,
                       .xform = xform_pointer_,
                       .line_weight = line_weight_,
                       .color = color_ == IGES_CUSTOM_COLOR ? color_pointer_ : color_,
                       .form = form_,
                       .blank_status = narrow(blank_status_),
                       .subordinate_switch = narrow(subordinate_switch_),
                       .entity_use = narrow(entity_use_)};
  std::copy_n(label_.begin(), label_length, entry.label.begin());
  de_ = write_directory_entry(de_stream, entry);
  written_.write = write_state.number;
  ++iges_options::n_entities_processed;
}
