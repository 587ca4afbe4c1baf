/*
 * Turns NAME=VALUE texts into typed options, and lays out the option table for the help. The name
 * is looked up in the table given, and the type found there picks how the value is read. The first
 * text that fails throws a usage error, so a caller never gets a partly filled set.
 */
#include "host/option_parser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "host/commands.h"

namespace host {
namespace {

template <class Number>
std::optional<KORMValue> parse_number(std::string_view text) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be used up: "12x" stops at the x, and "1.5" read as an int stops at the
  // point, so both are refused. The finite check drops the "inf" and "nan" that from_chars accepts
  // for a double.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
  return number;
}

std::optional<KORMValue> parse_value(OptionType type, std::string_view text) {
  switch (type) {
    case OptionType::Bool:
      if (text == "true" || text == "1") return true;
      if (text == "false" || text == "0") return false;
      return std::nullopt;
    case OptionType::Int: return parse_number<int>(text);
    case OptionType::Real: return parse_number<double>(text);
    // Text cannot fail, even when empty, so expected_form has no wording for it.
    default: return KORMString(text);
  }
}

const char* expected_form(OptionType type) {
  switch (type) {
    case OptionType::Bool: return "takes true or false";
    case OptionType::Int: return "takes a whole number";
    default: return "takes a number";
  }
}

}  // namespace

KORMOptions parse_options(const std::vector<std::string>& assignments, std::span<const UserOption> known) {
  KORMOptions options;
  for (const std::string& assignment : assignments) {
    // Only the first equals sign splits: NAME=a=b gives the value a=b.
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos) throw Stop(ExitStatus::Usage, assignment, "an option is set as NAME=VALUE");

    const std::string name = assignment.substr(0, equals);
    const auto option = std::find_if(known.begin(), known.end(), [&](const UserOption& o) { return o.name == name; });
    if (option == known.end()) throw Stop(ExitStatus::Usage, name, "no such option; --help lists them");

    const std::optional<KORMValue> value = parse_value(option->type, std::string_view(assignment).substr(equals + 1));
    if (!value) throw Stop(ExitStatus::Usage, name, expected_form(option->type));
    options.AddOption(name, *value);
  }
  return options;
}

std::string describe_options(std::span<const UserOption> known) {
  constexpr std::size_t meaning_column = 50;
  std::string text;
  for (const UserOption& option : known) {
    std::string line = "  " + std::string(option.name) + '=' + std::string(option.default_text) + ' ';
    // The larger of the two sizes, so a line past the column is kept whole and only pushes its
    // meaning to the right.
    line.resize(std::max(line.size(), meaning_column), ' ');
    text += line + std::string(option.meaning) + '\n';
  }
  return text;
}

}  // namespace host
