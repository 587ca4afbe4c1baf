// The scanner's reading of the Start and Global sections.

#include <string>
#include <utility>

#include "core/message_catalogue.h"
#include "core/options.h"
#include "file/abort_callback.h"
#include "file/header_info.h"
#include "file/iges_scan.h"
#include "file/last_error.h"
#include "file/number_parsing.h"

using namespace kriges;

namespace {

using Header = KORMIgesHeaderInfo;

constexpr int unit_flag_parameter = 14;
constexpr int version_parameter = 23;
constexpr int version_5_2 = 10;

constexpr std::pair<int, void (Header::*)(const char*)> text_parameters[] = {
    {3, &Header::SetProductId},           {4, &Header::SetFileName},         {5, &Header::SetSendingSystem},
    {6, &Header::SetPreprocessorVersion}, {12, &Header::SetReceivingSystem}, {15, &Header::SetUnitString},
    {18, &Header::SetCreateTime},         {21, &Header::SetAuthor},          {22, &Header::SetAuthorOrganisation},
};

struct RealParameter {
  int number;
  void (Header::*set)(double);
  double fallback;
  int warning;
};

constexpr RealParameter real_parameters[] = {
    {13, &Header::SetModelScale, 1.0, mesg::NoModelScale},
    {19, &Header::SetResolution, 1e-6, mesg::NoMinimumResolution},
    {20, &Header::SetMaxCoord, 1000.0, mesg::NoMaximumCoordinate},
};

struct GlobalParameter {
  std::string_view text;
  std::optional<std::string_view> rest;  // Nothing after the record delimiter.
};

// The parameter that starts `text`; nothing when no delimiter ends it.
std::optional<GlobalParameter> first_parameter(std::string_view text, const iges_scan& scan) {
  const char both[] = {scan.param_delimitor(), scan.record_delimitor()};
  const std::string_view delimiters(both, 2);
  std::size_t end = text.find_first_of(delimiters);
  std::size_t delimiter = end;
  if (const std::optional<HollerithPrefix> prefix = parse_hollerith_prefix(text)) {
    end = prefix->length + prefix->count;
    delimiter = text.find_first_not_of(' ', end);
  }
  if (delimiter == text.npos || delimiters.find(text[delimiter]) == delimiters.npos) return std::nullopt;
  if (text[delimiter] != scan.param_delimitor()) return GlobalParameter{text.substr(0, end), std::nullopt};
  return GlobalParameter{text.substr(0, end), text.substr(delimiter + 1)};
}

std::string without_hollerith_prefix(std::string_view text) {
  const std::size_t mark = text.find_first_not_of(" 0123456789");
  return std::string(mark != text.npos && text[mark] == 'H' ? text.substr(mark + 1) : text);
}

std::string text_of_section(iges_scan& scan, Section section) {
  std::string text;
  if (const int lines = scan.section_line_count(section)) scan.ir_get_lines(section, 1, lines, text);
  return text;
}

void fill_header(Header& header, const iges_scan& scan, std::string_view global_text) {
  const auto parameter = [&](int number) { return scan.ir_get_GLOB_parameter(number, global_text); };
  for (const auto& [number, set] : text_parameters)
    (header.*set)(without_hollerith_prefix(parameter(number).value_or("Unspecified")).c_str());

  for (const auto& [number, set, fallback, warning] : real_parameters) {
    const std::optional<std::string_view> text = parameter(number);
    if (!text) igmorv_MesgMgr::PrintMesg(warning);
    (header.*set)(text ? parse_double(*text).value_or(0.0) : fallback);
  }

  const std::optional<std::string_view> version = parameter(version_parameter);
  if (!version) igmorv_MesgMgr::PrintMesg(mesg::NoVersion);
  header.SetSpecVersion(version ? parse_int(*version).value_or(0) : version_5_2);
  header.SetUnitId(parse_int(parameter(unit_flag_parameter).value_or("")).value_or(0));
  header.SetLineWeight(1);
  header.SetLineWidth(1.0);
}

}  // namespace

int iges_scan::read_header(KORMIgesHeaderInfo& header) {
  if (host_has_stopped_reading()) return scan_failed;
  iges_options::ir_start_section_str = text_of_section(*this, start_section);
  const std::string global_text = text_of_section(*this, global_section);
  if (!find_delimiters(global_text)) {
    set_file_error("the Global section, from line " + std::to_string(section_line_count(start_section) + 1) +
                   ", declares no delimiters");
    return scan_failed;
  }
  if (host_has_stopped_reading()) return scan_failed;
  fill_header(header, *this, global_text);
  return scan_ok;
}

bool iges_scan::find_delimiters(std::string_view text) {
  std::optional<char> parameter_delimiter;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool is_declared = text.substr(i, 2) == "1H" && i + 2 < text.size();
    const bool is_defaulted = text[i] == ',' || text[i] == parameter_delimiter;
    if (!is_declared && !is_defaulted) continue;
    if (parameter_delimiter) {
      shape_.parameter_delimiter = *parameter_delimiter;
      shape_.record_delimiter = is_declared ? text[i + 2] : ';';
      return true;
    }
    parameter_delimiter = is_declared ? text[i + 2] : ',';
    if (is_declared) i += 3;
  }
  return false;
}

std::string_view iges_scan::ignoreDelimitors(std::string_view text) const {
  int passed = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == param_delimitor() && (i == 0 || text[i - 1] != 'H') && ++passed == 2) return text.substr(i + 1);
  return {};
}

std::optional<std::string_view> iges_scan::next_glob_arg(std::string_view text) const {
  const std::optional<GlobalParameter> parameter = first_parameter(text, *this);
  return parameter ? parameter->rest : std::nullopt;
}

std::optional<std::string_view> iges_scan::ir_get_GLOB_parameter(int number, std::string_view global_text) const {
  std::optional<std::string_view> rest = ignoreDelimitors(global_text);
  for (int skipped = 3; rest && skipped < number; ++skipped) rest = next_glob_arg(*rest);
  const std::optional<GlobalParameter> parameter = rest ? first_parameter(*rest, *this) : std::nullopt;
  const std::string_view text = parameter ? without_leading_space(parameter->text) : std::string_view();
  return text.empty() ? std::nullopt : std::optional(text);
}
