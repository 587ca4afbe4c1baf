// The scanner's reading of the Start and Global sections.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/diagnostics.h"
#include "core/iges_def.h"
#include "core/limits.h"
#include "core/message_catalogue.h"
#include "core/options.h"
#include "file/abort_callback.h"
#include "file/header_info.h"
#include "file/iges_scan.h"
#include "file/last_error.h"
#include "file/number_formatting.h"
#include "file/number_parsing.h"
#include "korm/base/events.h"

using namespace kriges;

namespace {

using Header = KORMIgesHeaderInfo;

constexpr int unit_flag_parameter = 14;
constexpr int version_parameter = 23;
constexpr int version_5_2 = 10;

// Ties a parameter's number to the setter that `fill_header` calls with its text. `name` serves
// only the warnings.
struct TextParameter {
  int number;
  void (Header::*set)(const char*);
  const char* name;
};

// Each row carries its own number, so the order of rows is free. A parameter without a row is
// named by its number alone in a warning.
constexpr TextParameter text_parameters[] = {
    {3, &Header::SetProductId, "the sender's product identification"},
    {4, &Header::SetFileName, "the file name"},
    {5, &Header::SetSendingSystem, "the native system identification"},
    {6, &Header::SetPreprocessorVersion, "the preprocessor version"},
    {12, &Header::SetReceivingSystem, "the receiver's product identification"},
    {15, &Header::SetUnitString, "the unit name"},
    {18, &Header::SetCreateTime, "the date and time of the file"},
    {21, &Header::SetAuthor, "the author"},
    {22, &Header::SetAuthorOrganisation, "the author's organisation"},
};

// `fallback` and `warning` apply to a parameter that is absent or empty. One that is there but
// cannot be read as a number becomes 0.0, with no warning.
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

// The last parameter that the header takes.
constexpr int last_read_parameter = version_parameter;

// Both views point into the Global text. An empty `rest` differs from none: it means that a
// parameter delimiter was the last character, so another parameter was still due and the section
// is cut short.
struct GlobalParameter {
  std::string_view text;
  std::optional<std::string_view> rest;  // Nothing after the record delimiter.
  bool is_miscounted = false;            // A string whose count does not end at a delimiter.
};

// Whether what follows a delimiter starts with a parameter that ends at a delimiter of its own: none, a number, or a
// string whose count ends there.
bool starts_sound_parameter(std::string_view text, std::string_view delimiters) {
  const std::string_view rest = without_leading_space(text);
  const auto is_delimiter_at = [&](std::size_t at) {
    return at < rest.size() && delimiters.find(rest[at]) != delimiters.npos;
  };
  // Text that ends here, or an empty parameter, gives no sign that the delimiter before it was the
  // wrong one.
  if (rest.empty() || is_delimiter_at(0)) return true;
  // In `4Hinch  ,` the prefix takes 2 characters and the string 4, so the search starts at 6 and
  // passes the padding to the delimiter at 8. A count that runs past the text finds nothing and is
  // unsound.
  if (const std::optional<HollerithPrefix> prefix = parse_hollerith_prefix(rest))
    return is_delimiter_at(rest.find_first_not_of(' ', prefix->length + prefix->count));
  std::string_view number = rest.substr(0, rest.find_first_of(delimiters));
  number = number.substr(0, number.find_last_not_of(' ') + 1);
  // The set of characters is tested first, so that a word from inside a string does not pass for a
  // number.
  return number.find_first_not_of("0123456789+-.EeDd") == number.npos && parse_double(number);
}

// The delimiter that ends a string whose count is wrong, its characters starting at `first`: the first within twice a
// string's length after which the section goes on soundly, with a parameter that ends at a delimiter or with nothing
// after the record delimiter, so that a string that holds a delimiter is read whole. Failing that, the next parameter
// delimiter, else the record delimiter, else none.
std::size_t delimiter_after_miscount(std::string_view text, std::size_t first, const iges_scan& scan) {
  // The array has no terminating null, so the view over it must be given its length.
  const char both[] = {scan.param_delimitor(), scan.record_delimitor()};
  const std::string_view delimiters(both, 2);
  const auto goes_on_soundly = [&](std::size_t at) {
    const std::string_view after = text.substr(at + 1);
    return text[at] == scan.record_delimitor() ? after.find_first_not_of(' ') == after.npos
                                               : starts_sound_parameter(after, delimiters);
  };
  const std::size_t last = std::min(text.size(), first + 2 * limits::parameter_length);
  // In `7HBolt, M6,1;` the count is one short. The comma at 6 is followed by `M6`, neither a
  // number nor a counted string, so it belongs to the text; the comma at 10 is followed by `1` and
  // ends the string.
  for (std::size_t at = text.find_first_of(delimiters, first); at < last; at = text.find_first_of(delimiters, at + 1))
    if (goes_on_soundly(at)) return at;
  const std::size_t delimiter = text.find(scan.param_delimitor(), first);
  return delimiter != text.npos ? delimiter : text.find(scan.record_delimitor(), first);
}

// The parameter that starts `text`; nothing when no delimiter ends it. A string whose count does not end at a
// delimiter, too short or too long, runs to a delimiter after which the section goes on soundly: some senders count
// wrongly, and a count taken as it stands would shift every later parameter, the unit among them.
std::optional<GlobalParameter> first_parameter(std::string_view text, const iges_scan& scan) {
  const char both[] = {scan.param_delimitor(), scan.record_delimitor()};
  const std::string_view delimiters(both, 2);
  const auto is_delimiter_at = [&](std::size_t at) {
    return at < text.size() && delimiters.find(text[at]) != delimiters.npos;
  };
  // Holds for a parameter without a count. For a counted string both positions are set anew, since
  // its text may contain delimiters.
  std::size_t end = text.find_first_of(delimiters);
  std::size_t delimiter = end;
  bool is_miscounted = false;
  if (const std::optional<HollerithPrefix> prefix = parse_hollerith_prefix(text)) {
    end = prefix->length + prefix->count;
    // Blanks between the string and its delimiter are padding: they are passed over here and stay
    // out of the parameter, which stops at `end`.
    delimiter = text.find_first_not_of(' ', end);
    is_miscounted = !is_delimiter_at(delimiter);
    if (is_miscounted) {
      // For `3Hinch,1.0;` the count ends at 5, on the `h`. The search from 2 then finds the comma
      // at 6, and the parameter becomes `3Hinch`.
      delimiter = delimiter_after_miscount(text, prefix->length, scan);
      end = std::max(text.find_last_not_of(' ', delimiter - 1) + 1, prefix->length);  // without the padding
    }
  }
  if (!is_delimiter_at(delimiter)) return std::nullopt;
  const std::string_view parameter = text.substr(0, end);
  if (text[delimiter] != scan.param_delimitor()) return GlobalParameter{parameter, std::nullopt, is_miscounted};
  return GlobalParameter{parameter, text.substr(delimiter + 1), is_miscounted};
}

// Turns `4Hinch` into `inch` without looking at the count, so a miscounted string comes out whole.
// Text whose first character other than a blank or digit is no `H` is returned unchanged.
std::string without_hollerith_prefix(std::string_view text) {
  const std::size_t mark = text.find_first_not_of(" 0123456789");
  return std::string(mark != text.npos && text[mark] == 'H' ? text.substr(mark + 1) : text);
}

// Answers an empty string for a section without lines, and asks for no line then.
std::string text_of_section(iges_scan& scan, Section section) {
  std::string text;
  if (const int lines = scan.section_line_count(section)) scan.ir_get_lines(section, 1, lines, text);
  return text;
}

// Global parameters from the third on, in one pass. Empty ones are absent.
struct GlobalParameters {
  // These views point into the text given to `split_global`, which must outlive them;
  // `read_header` keeps it until the damage is reported.
  std::vector<std::optional<std::string_view>> values;  // values[n - 3] is parameter n
  std::vector<int> miscounted;
  bool is_cut_short = false;  // No delimiter ends the last one: the text breaks off within it.

  std::optional<std::string_view> operator[](int number) const {
    // A number below 3 wraps round to a huge index and so answers as absent.
    const auto index = static_cast<std::size_t>(number - 3);
    return index < values.size() ? values[index] : std::nullopt;
  }
  // The number after the last one read: 3 when none was, 15 after twelve.
  int first_missing() const { return static_cast<int>(values.size()) + 3; }
};

GlobalParameters split_global(std::string_view global_text, const iges_scan& scan) {
  GlobalParameters parameters;
  std::optional<std::string_view> rest = scan.ignoreDelimitors(global_text);
  // Ends at the record delimiter, which leaves no `rest`, or at a parameter that no delimiter
  // ends. Each turn passes at least one delimiter, so the text left always shrinks.
  while (rest) {
    const std::optional<GlobalParameter> parameter = first_parameter(*rest, scan);
    if (!parameter) {
      parameters.is_cut_short = true;
      break;
    }
    const std::string_view text = without_leading_space(parameter->text);
    parameters.values.push_back(text.empty() ? std::nullopt : std::optional(text));
    // The value has just been added, so the number before the first missing one is its own.
    if (parameter->is_miscounted) parameters.miscounted.push_back(parameters.first_missing() - 1);
    rest = parameter->rest;
  }
  return parameters;
}

void warn(const std::string& text) {
  log_line(text);
  // The text goes in as an argument because it can hold words from the file, and a `%` in a format
  // would be interpreted.
  KORMWarningEvent::Fire("%s", text.c_str());
}

std::string name_of(int number) {
  std::string name = "Global parameter " + std::to_string(number);
  for (const TextParameter& parameter : text_parameters)
    if (parameter.number == number) name += std::string(" (") + parameter.name + ")";
  return name;
}

// Describes the unit as the filled header holds it, not as the file wrote it. Without a known size
// it says `no unit` and gives the factor as 1.
std::string unit_taken(const Header& header) {
  const int flag = header.GetUnitId();
  const std::optional<double> known = known_millimetres_per_unit(header);
  const char* name = flag == IGES_Def::UnitByName ? header.GetUnitString() : iges_unit_name_from_code(flag);
  char millimetres[number_room];
  std::string_view number(millimetres, format_real(millimetres, known.value_or(1.0)));
  if (number.ends_with('.')) number.remove_suffix(1);
  return "flag " + std::to_string(flag) + " (" + (known ? name ? name : "named" : "no unit") + "), " +
         std::string(number) + " mm";
}

void report_damage(const GlobalParameters& parameters, const Header& header) {
  for (const int number : parameters.miscounted)
    warn(name_of(number) +
         " is a string whose count does not end at a delimiter; it is read up to the delimiter "
         "after which the section goes on soundly.");
  // A break after parameter 23 costs the header nothing and is not reported.
  if (!parameters.is_cut_short || parameters.first_missing() > last_read_parameter) return;
  warn("The Global section breaks off within " + name_of(parameters.first_missing()) +
       ": it and the parameters after it are lost. The unit taken is " + unit_taken(header) + ".");
}

// Gives every field it sets a value even when the section is damaged or short, so a missing
// parameter never makes the reading fail.
void fill_header(Header& header, const GlobalParameters& parameter) {
  for (const auto& [number, set, name] : text_parameters)
    (header.*set)(without_hollerith_prefix(parameter[number].value_or("Unspecified")).c_str());

  for (const auto& [number, set, fallback, warning] : real_parameters) {
    const std::optional<std::string_view> text = parameter[number];
    if (!text) igmorv_MesgMgr::PrintMesg(warning);
    (header.*set)(text ? parse_double(*text).value_or(0.0) : fallback);
  }

  const std::optional<std::string_view> version = parameter[version_parameter];
  if (!version) igmorv_MesgMgr::PrintMesg(mesg::NoVersion);
  // An absent version is taken as 10, with a message; one that is there but unreadable becomes 0.
  header.SetSpecVersion(version ? parse_int(*version).value_or(0) : version_5_2);
  // Absent and unreadable flags both become 0, without a message here.
  header.SetUnitId(parse_int(parameter[unit_flag_parameter].value_or("")).value_or(0));
  // Line weight and width are not taken from the file: these two values are the same for every
  // header.
  header.SetLineWeight(1);
  header.SetLineWidth(1.0);
}

}  // namespace

// Works in a fixed order: the delimiters must be known before the section can be split, and the
// header must be filled before the damage is reported, because the warning names the unit read
// back from it. The Start section's text is stored even if the Global section then fails.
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
  const GlobalParameters parameters = split_global(global_text, *this);
  fill_header(header, parameters);
  report_damage(parameters, header);
  return scan_ok;
}

// Reads the first two parameters, each declared as `1H` and a character or left empty for the
// default. `1H,,1H;,` gives `,` and `;`, and so does `,,`. Both delimiters are stored together
// once the second is settled, so a failure leaves the former ones in place.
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
    // Together with the loop's own step this passes four characters: `1H`, the delimiter declared
    // and the one that ends the parameter. Otherwise the last would be taken for an empty second
    // parameter.
    if (is_declared) i += 3;
  }
  return false;
}

// Answers the text from parameter 3 on. A delimiter right after `H` is one being declared and does
// not count: in `1H,,1H;,` the commas at 3 and 7 do, and the one at 2 does not. With fewer than
// two the answer is empty.
std::string_view iges_scan::ignoreDelimitors(std::string_view text) const {
  int passed = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == param_delimitor() && (i == 0 || text[i - 1] != 'H') && ++passed == 2) return text.substr(i + 1);
  return {};
}

// Nothing comes back both after the record delimiter and when no delimiter ends the parameter;
// `split_global` is the one that tells these apart.
std::optional<std::string_view> iges_scan::next_glob_arg(std::string_view text) const {
  const std::optional<GlobalParameter> parameter = first_parameter(text, *this);
  return parameter ? parameter->rest : std::nullopt;
}

// Starts again from parameter 3 at each call, passing two parameters to reach number 5, whereas
// `split_global` collects them all in one pass. An empty parameter answers nothing, like an absent
// one, and the view answered points into `global_text`.
std::optional<std::string_view> iges_scan::ir_get_GLOB_parameter(int number, std::string_view global_text) const {
  std::optional<std::string_view> rest = ignoreDelimitors(global_text);
  for (int skipped = 3; rest && skipped < number; ++skipped) rest = next_glob_arg(*rest);
  const std::optional<GlobalParameter> parameter = rest ? first_parameter(*rest, *this) : std::nullopt;
  const std::string_view text = parameter ? without_leading_space(parameter->text) : std::string_view();
  return text.empty() ? std::nullopt : std::optional(text);
}
