#include "core/options.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "core/iges_def.h"
#include "core/texts.h"
#include "korm/base/file.h"

int iges_options::ir_read_FreeCrv = 1;
int iges_options::ir_read_FreePoint = 1;
int iges_options::ir_read_FreeSurf = 1;
int iges_options::ir_read_FreeText = 0;
int iges_options::ir_read_TrimSurf = 1;
int iges_options::ir_read_MSBO = 1;
int iges_options::ir_read_Wires = 1;
int iges_options::ir_read_GroupEnt = 1;
int iges_options::ir_read_Subfig = 1;
int iges_options::ir_read_Dimension = 0;
int iges_options::ir_read_HiddenEnt = 0;
int iges_options::ir_mask_inclusive = 0;

int iges_options::ir_copious_to_many = 0;
int iges_options::ir_copious_to_str = 0;
int iges_options::ir_treat_GroupEntAsSubfig = 0;
int iges_options::ir_TrimCrv_Pref = 0;
int iges_options::ir_read_for_AutoCAD = 0;
int iges_options::ir_attrib_transfer = 0;
int iges_options::ir_heal = 1;
int iges_options::ir_scale_to_mm = 0;
int iges_options::ir_unit_id = 2;
double iges_options::ir_user_scale = 1.0;
double iges_options::ir_read_UnboundPlnBnd = 0.0;

int iges_options::iw_write_unit = 0;
int iges_options::iw_EndLineChar_Len = 2;
double iges_options::iw_tol_in_mm = 0.001;
int iges_options::iw_write_for_AutoCAD = 0;
int iges_options::iw_write_for_JAMA = 0;
int iges_options::iw_write_for_Quenholt = 0;
int iges_options::iw_write_GlobalSection = 0;

int iges_options::iw_Solid_as_Solid = 0;
int iges_options::iw_Solid_as_Faces = 1;
int iges_options::iw_Solid_as_Wires = 0;
int iges_options::iw_Sheet_as_144 = 1;
int iges_options::iw_Sheet_as_143 = 0;
int iges_options::iw_MSBO_param = 1;
int iges_options::iw_Surf_as_NURBs = 0;
int iges_options::iw_Curve_as_NURBs = 0;
int iges_options::iw_wire_as_copious = 0;
int iges_options::iw_write_FreePoint = 1;
int iges_options::iw_attrib_transfer = 0;
int iges_options::iw_TrimCrv_Pref = 3;
int iges_options::iw_TrimSurf_as_NURBs = 0;
int iges_options::iw_write_MSBOs = 1;

iges_options::ProcessorName iges_options::ir_processor{};
iges_options::ProcessorName iges_options::iw_processor{};
constinit std::optional<std::string> iges_options::temp_path_name;
constinit std::optional<std::string> iges_options::ir_start_section_str;

int iges_options::ir_total_entcount = 0;
int iges_options::ir_unsupported_entcount = 0;
long iges_options::ir_no_lines = 0;
long iges_options::ir_no_lines_scanned = 0;
long iges_options::n_entities_processed = 0;
long iges_options::n_root_entities_hidden = 0;
long iges_options::n_root_entities_nongeom = 0;
int iges_options::iw_nface = 0;
int iges_options::iw_cface = 0;
int iges_options::iw_nmsbo = 0;
int iges_options::iw_cmsbo = 0;
int iges_options::iw_ncurve = 0;
int iges_options::iw_ccurve = 0;
int iges_options::iw_npt = 0;
int iges_options::iw_cpt = 0;
int iges_options::ir_eol_char_length = 0;

namespace {

struct Switch {
  const char* name;
  int* value;
  int after_reset;
};

// The option file's lines after its first, in their order.
constexpr Switch file_switches[] = {
    {"iw_EndLineChar_Len", &iges_options::iw_EndLineChar_Len, 2},
    {"iw_TrimCrv_Pref", &iges_options::iw_TrimCrv_Pref, 3},
    {"iw_TrimSurf_as_NURBs", &iges_options::iw_TrimSurf_as_NURBs, 0},
    {"iw_wire_as_copious", &iges_options::iw_wire_as_copious, 0},
    {"iw_write_for_AutoCAD", &iges_options::iw_write_for_AutoCAD, 0},
    {"iw_write_for_JAMA", &iges_options::iw_write_for_JAMA, 0},
    {"iw_write_for_Quenholt", &iges_options::iw_write_for_Quenholt, 0},
    {"iw_write_MSBOs", &iges_options::iw_write_MSBOs, 1},
    {"ir_copious_to_many", &iges_options::ir_copious_to_many, 0},
    {"ir_copious_to_str", &iges_options::ir_copious_to_str, 0},
    {"ir_read_FreeCrv", &iges_options::ir_read_FreeCrv, 1},
    {"ir_read_FreePoint", &iges_options::ir_read_FreePoint, 1},
    {"ir_read_FreeSurf", &iges_options::ir_read_FreeSurf, 1},
    {"ir_read_HiddenEnt", &iges_options::ir_read_HiddenEnt, 1},
    {"ir_read_MSBO", &iges_options::ir_read_MSBO, 1},
    {"ir_read_GroupEnt", &iges_options::ir_read_GroupEnt, 1},
    {"ir_read_TrimSurf", &iges_options::ir_read_TrimSurf, 1},
    {"ir_scale_to_mm", &iges_options::ir_scale_to_mm, 1},
    {"ir_TrimCrv_Pref", &iges_options::ir_TrimCrv_Pref, 0},
    {"ir_mask_inclusive", &iges_options::ir_mask_inclusive, 0},
    {"iw_write_FreePoint", &iges_options::iw_write_FreePoint, 1},
};
// The last line is written but not read.
constexpr std::size_t switches_read = std::size(file_switches) - 1;

// By unit flag.
constexpr const char* unit_names[] = {"Unspecified", "INCH", "MM",  nullptr, "FT", "MI",
                                      "M",           "KM",   "MIL", "UM",    "CM", "UIN"};

bool equals_in_capitals(std::string_view text, std::string_view capitals) {
  const auto same = [](char c, char capital) { return (c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c) == capital; };
  return std::equal(text.begin(), text.end(), capitals.begin(), capitals.end(), same);
}

// The value on the next complete line that holds a blank; none at the end of the file.
std::optional<int> next_option_value(std::FILE* file) {
  constexpr int end_mark = 255;
  std::string value;
  bool after_name = false;
  for (int c = std::fgetc(file); c != EOF && c != end_mark; c = std::fgetc(file)) {
    if (c == '\n' && after_name) return kriges::leading_integer(value);
    if (c == ' ')
      after_name = true;
    else if (after_name)
      value += static_cast<char>(c);
  }
  return std::nullopt;
}

void store(iges_options::ProcessorName& target, const char* name) {
  iges_options::ProcessorName cut{};  // `name` may be the target's own text
  if (name) std::string_view(name).copy(cut.data(), cut.size() - 1);
  target = cut;
}

}  // namespace

void iges_options::initialize_all_options() {
  if (const korm::OwnedStream file{KORMFilePath("iges_opt.opt").OpenFile("r")})
    read_default_from_file(file.get());
  else
    reset_all_options();
}

void iges_options::reset_all_options() {
  for (const Switch& option : file_switches) *option.value = option.after_reset;
  ir_read_Wires = 1;
  ir_read_Subfig = 1;
  ir_treat_GroupEntAsSubfig = 0;
  iw_write_GlobalSection = 0;
  ir_total_entcount = 0;
  ir_start_section_str.reset();
}

void iges_options::reset_counters() {
  for (long* counter :
       {&ir_no_lines, &ir_no_lines_scanned, &n_entities_processed, &n_root_entities_hidden, &n_root_entities_nongeom})
    *counter = 0;
  for (int* counter :
       {&ir_total_entcount, &iw_nface, &iw_cface, &iw_nmsbo, &iw_cmsbo, &iw_ncurve, &iw_ccurve, &iw_npt, &iw_cpt})
    *counter = 0;
}

void iges_options::read_default_from_file(std::FILE* file) {
  if (!file) return;
  std::rewind(file);
  for (std::size_t i = 0; i < switches_read; ++i) {
    const std::optional<int> value = next_option_value(file);
    if (!value) return;
    *file_switches[i].value = *value;
  }
}

void iges_options::write_default_to_file(std::FILE* file) {
  if (!file) return;
  // Without a blank this line gives no value, and the positions of all the others rely on that.
  std::fprintf(file, "iw_write_unit%d\n", iw_write_unit);
  for (const Switch& option : file_switches) std::fprintf(file, "%s %d\n", option.name, *option.value);
  std::fflush(file);
}

void iges_options::set_ir_processor(const char* name) { store(ir_processor, name); }

void iges_options::set_iw_processor(const char* name) { store(iw_processor, name); }

const char* iges_options::get_iw_temp_path() {
  return temp_path_name && !temp_path_name->empty() ? temp_path_name->c_str() : nullptr;
}

void iges_options::set_iw_temp_path(const char* path) {
  temp_path_name = path && *path ? std::optional<std::string>(path) : std::nullopt;
}

const char* iges_options::get_iw_write_unitName() { return iges_unit_name_from_code(iw_write_unit); }

void iges_options::set_iw_write_unit_str(const char* name) { iw_write_unit = iges_unit_code_from_name(name); }

int iges_unit_code_from_name(const char* name) {
  if (!name) return IGES_Def::UnitUnspecified;
  if (equals_in_capitals(name, "IN")) return IGES_Def::Inch;
  for (int code = IGES_Def::Inch; code < std::ssize(unit_names); ++code)
    if (unit_names[code] && equals_in_capitals(name, unit_names[code])) return code;
  return IGES_Def::UnitUnspecified;
}

const char* iges_unit_name_from_code(int code) {
  return code >= 0 && code < std::ssize(unit_names) ? unit_names[code] : nullptr;
}
