#include "file/iges_pd_record.h"

#include <algorithm>
#include <optional>

#include "core/limits.h"
#include "core/message_catalogue.h"
#include "file/iges_scan.h"
#include "file/number_parsing.h"
#include "file/parameter_section.h"

using namespace kriges;

namespace {

// When the Directory Entry's line count does not reach the record delimiter, the lines' own DE pointers are believed.
bool read_or_recount(ParameterSection& section, int first_line, int line_count, int de, bool insert_delimiters,
                     RecordText& record) {
  if (first_line < 1 || section.is_overused()) return false;
  if (section.read_lines(first_line, line_count, insert_delimiters, record)) return true;
  igmorv_MesgMgr::PrintMesg(mesg::NoParameterDelimiter, first_line);
  const int true_count = section.find_line_count(first_line, line_count, de);
  if (true_count == 0 || true_count == line_count) return false;
  if (section.read_lines(first_line, true_count, false, record)) return true;
  igmorv_MesgMgr::PrintMesg(mesg::NoParameterDelimiter, first_line);
  return false;
}

// An integer that is more than plain digits, or an empty parameter, which reads as 0.
[[gnu::noinline]] bool read_spelled_int_or_default(std::string_view field, int& value) {
  value = 0;
  if (field.size() > limits::parameter_length) return false;
  const std::optional<int> number = parse_int(field);
  value = number.value_or(0);
  return number || without_leading_space(field).empty();
}

// 0 for a parameter that is no number, which answers false.
bool read_int_or_default(std::string_view field, int& value) {
  return read_plain_integer(field, value) || read_spelled_int_or_default(field, value);
}

// A real that is more than plain digits and a point, or an empty parameter, which reads as 0.
bool read_spelled_real_or_default(std::string_view field, double& value) {
  value = 0.0;
  if (field.size() > limits::parameter_length) return false;
  if (const std::optional<double> number = parse_double(field)) {
    value = *number;
    return true;
  }
  field = without_leading_space(field);
  if (field.starts_with('.')) field = without_leading_space(field.substr(1));
  return field.empty();
}

// 0 for a parameter that is no number, which answers false.
bool read_real_or_default(std::string_view field, double& value) {
  return read_plain_real(field, value) || read_spelled_real_or_default(field, value);
}

}  // namespace

iges_pd_record::iges_pd_record(iges_scan& scan, int start_line, int line_count, int de, int& success,
                               int insert_delimiters)
    : section_(scan.parameter_section()), record_(section_.borrow_record()) {
  success = read_or_recount(section_, start_line, line_count, de, insert_delimiters != 0, record_);
  if (success) count_ = static_cast<int>(record_.parameters) - 1;
}

iges_pd_record::~iges_pd_record() { section_.return_record(record_); }

std::string_view iges_pd_record::text() const { return {record_.text.data(), record_.starts[count_ + 1]}; }

// The record can be read past the end of each of its parameters, as the short ways of number parsing need.
std::string_view iges_pd_record::field(int n) const { return record_.parameter(n); }

int iges_pd_record::get_int(int n) const {
  int value = 0;
  if (has(n)) read_int_or_default(field(n), value);
  return value;
}

double iges_pd_record::get_double(int n) const {
  double value = 0.0;
  if (has(n)) read_real_or_default(field(n), value);
  return value;
}

bool iges_pd_record::get_int_or_default(int n, int& value) const {
  value = 0;
  return has(n) && read_int_or_default(field(n), value);
}

bool iges_pd_record::get_double_or_default(int n, double& value) const { return get_doubles(n, {&value, 1}); }

bool iges_pd_record::get_double_checked(int n, double& value) const {
  if (!has(n) || field(n).size() > limits::parameter_length) return false;
  const std::optional<double> number = parse_double(field(n));
  value = number.value_or(value);
  return number.has_value();
}

bool iges_pd_record::get_doubles(int first, std::span<double> values) const {
  const std::size_t present = has(first) ? std::min<std::size_t>(values.size(), count_ - first + 1) : 0;
  bool all_read = present == values.size();
  for (std::size_t i = 0; i < present; ++i) all_read &= read_real_or_default(record_.parameter(first + i), values[i]);
  std::fill(values.begin() + static_cast<std::ptrdiff_t>(present), values.end(), 0.0);
  return all_read;
}

std::string iges_pd_record::get_string(int n) const {
  const std::optional<HollerithPrefix> prefix = has(n) ? parse_hollerith_prefix(field(n)) : std::nullopt;
  if (!prefix) return "Unknown";
  return std::string(
      text().substr(record_.starts[n] + prefix->length, std::min(prefix->count, limits::parameter_length)));
}

int iges_pd_record::count_at(int n, int parameters_per_item, int first_item) const {
  if (!has(first_item)) return 0;
  return std::clamp(get_int(n), 0, (count_ - first_item) / std::max(parameters_per_item, 1) + 1);
}
