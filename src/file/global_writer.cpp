/*
 * Completes the shared global header record and spells it as the parameters of the Global section.
 * The record gets its defaults, file name and unit first, because the resolution and the unit name
 * that are written later depend on the unit. The parameters are then gathered in one buffer,
 * strictly in the order in which the section numbers them, and handed over as a whole to be cut
 * into lines. What is filled in stays in the shared record after the call.
 */
#include "file/global_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <ctime>

#include "core/iges_def.h"
#include "core/option_doc.h"
#include "file/header_info.h"
#include "file/line_writer.h"
#include "file/write_state.h"

using namespace kriges;

namespace {

// Indexed by the unit flag, 0 to 11, in step with the millimetre table of header_info.cpp: flag 4
// is "FT" here and 304.8 there.
constexpr std::array unit_names = {"MM", "IN", "MM", "MM", "FT", "MI", "M", "KM", "MIL", "UM", "CM", "UIN"};
constexpr const char* no_name = "Noname";
constexpr int version_5_0 = 8;
constexpr int version_5_3 = 11;

// Separators at the end are cut first, so "parts/a.igs/" gives "a.igs". A path that is empty or
// all separators leaves nothing and becomes "Noname": a failed search answers npos, and npos + 1
// wraps to 0.
std::string last_component(std::string_view path) {
  path = path.substr(0, path.find_last_not_of("/\\") + 1);
  path.remove_prefix(path.find_last_of("/\\") + 1);
  return std::string(path.empty() ? no_name : path);
}

// A text counts as unset only when it is null, so an empty one that the caller chose is kept. The
// unit name goes to the global record, so `header` has to be that record.
void complete(KORMIgesHeaderInfo& header, const char* file_name) {
  if (!header.GetProductId()) header.SetProductId(no_name);
  if (!header.GetReceivingSystem()) header.SetReceivingSystem(no_name);
  if (!header.GetAuthor()) header.SetAuthor(no_name);
  if (!header.GetAuthorOrganisation()) header.SetAuthorOrganisation(no_name);
  if (header.GetLineWeight() == 0) header.SetLineWeight(1);
  if (header.GetLineWidth() == 0.0) header.SetLineWidth(1.0);
  header.SetFileName(last_component(file_name ? file_name : "").c_str());
  header.SetSendingSystem(sending_system_name);
  header.SetUnitId(iges_options::iw_write_unit != 0 ? iges_options::iw_write_unit : IGES_Def::Millimetre);
  iw_set_unit_name(header.GetUnitId());
}

void add_formatted(ParameterBuffer& text, double value, std::chars_format format, int precision) {
  // The longest finite double in fixed form with three decimals takes 314 characters: a sign, 309
  // digits, a point and 3 digits.
  constexpr std::size_t longest_real = 320;
  if (!std::isfinite(value)) fail_write("a number of the Global section is not finite");
  text.append(',');
  char* out = text.room(longest_real);
  text.commit(std::to_chars(out, out + longest_real, value, format, precision).ptr);
}

// A string of no characters is spelled as an empty parameter.
void add_text(ParameterBuffer& text, std::string_view value) {
  if (value.empty())
    text.append(',');
  else
    text.add_string(value);
}

}  // namespace

int iw_write_global_section(std::FILE* stream, const char* file_name) {
  KORMIgesHeaderInfo& header = global_header;
  complete(header, file_name);
  std::string date;
  // Taken once, so that both date parameters below carry the same second.
  iw_date_string(date);
  // Millimetres over millimetres per unit gives file units: a tolerance of 0.0254 in an inch file
  // is written as 1.0e-03.
  const double resolution = IGES_OptionDoc::getWriteTolInMM() / get_ScaleFactor_From_IGESUnit(header.GetUnitId());

  ParameterBuffer text;
  text.append("*1H,,*1H;");
  add_text(text, header.GetProductId());
  add_text(text, header.GetFileName());
  add_text(text, header.GetSendingSystem());
  add_text(text, std::string(product_banner) + IGES_OptionDoc::getWriteProcessor().utf8());
  text.append(",32,38, 6,308,15");  // The bits of an int; the range and the digits of a float and of a double.
  add_text(text, header.GetReceivingSystem());
  text.append(",1.000");  // The model scale.
  text.add_integer(header.GetUnitId());
  add_text(text, header.GetUnitString());
  text.add_integer(header.GetLineWeight());
  add_formatted(text, header.GetLineWidth(), std::chars_format::fixed, 3);
  add_text(text, date);
  add_formatted(text, resolution, std::chars_format::scientific, 1);
  text.append(",0.00");  // The greatest coordinate, where 0 means unknown.
  add_text(text, header.GetAuthor());
  add_text(text, header.GetAuthorOrganisation());
  text.add_integer(iges_options::get_iw_write_for_JAMA() ? version_5_0 : version_5_3);
  text.append(",0");  // No drafting standard.
  add_text(text, date);
  text.append(';');
  return iw_write_global_lines(text.from(0), stream);
}

void iw_set_unit_name(int unit_flag) {
  global_header.SetUnitString(unit_flag >= 0 && unit_flag < std::ssize(unit_names) ? unit_names[unit_flag] : "MM");
}

void iw_date_string(std::string& text) {
  const bool is_short =
      IGES_OptionDoc::IgesDate == IGES_OptionDoc::Date::TwoDigitYear || iges_options::get_iw_write_for_JAMA();
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  text.resize(32);
  // Cuts the text to the 15 characters written, without the terminating zero, or to none if there
  // is no local time. Removing the first two digits of the year then leaves 13.
  text.resize(local ? std::strftime(text.data(), text.size(), "%Y%m%d.%H%M%S", local) : 0);
  if (is_short) text.erase(0, 2);
}
