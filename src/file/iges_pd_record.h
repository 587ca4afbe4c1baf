#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/export.h"

class iges_scan;

namespace kriges {
class ParameterSection;
struct RecordText;
}  // namespace kriges

// The parameters of one entity, by number, in any order. Parameter 0 is the entity type. A record must not outlive
// its scanner's tables.
class KRIGES_API iges_pd_record {
 public:
  // With `insert_delimiters`, a line that does not end in a delimiter is given one. A record whose `success` is 0 has
  // no parameters.
  iges_pd_record(iges_scan& scan, int start_line, int line_count, int de, int& success, int insert_delimiters = 0);
  iges_pd_record(const iges_pd_record&) = delete;
  iges_pd_record& operator=(const iges_pd_record&) = delete;
  ~iges_pd_record();

  // The number of the last parameter.
  int param_count() const { return count_; }
  // All the parameters, each followed by the parameter delimiter.
  std::string_view text() const;

  // 0 for a parameter that is empty, missing or no number. A value too large for its type is the largest of its sign.
  int get_int(int n) const;
  double get_double(int n) const;
  // An empty parameter gives true and 0; one that is missing or no number gives false and 0.
  bool get_int_or_default(int n, int& value) const;
  bool get_double_or_default(int n, double& value) const;
  // False for an empty parameter too; `value` is then left alone.
  bool get_double_checked(int n, double& value) const;
  // At most 255 characters; "Unknown" for anything but a Hollerith string.
  std::string get_string(int n) const;

  // Reads the parameters from `first` on as get_double_or_default does, and answers whether all could be read.
  bool get_doubles(int first, std::span<double> values) const;

  // The count in parameter `n` of a list that begins right after it, or at `first_item`: never negative, and never
  // more than the items that start inside the record.
  int count_at(int n, int parameters_per_item) const { return count_at(n, parameters_per_item, n + 1); }
  int count_at(int n, int parameters_per_item, int first_item) const;

 private:
  bool has(int n) const { return n >= 0 && n <= count_; }
  std::string_view field(int n) const;

  kriges::ParameterSection& section_;
  kriges::RecordText& record_;
  int count_ = -1;
};
