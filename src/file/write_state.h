#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "core/export.h"
#include "file/parameter_buffer.h"

namespace kriges {

// What the parts of one write share. There is one write at a time; the counters outlast it.
struct WriteState {
  int start_lines = 0;
  int global_lines = 0;
  int entities = 0;
  int parameter_lines = 0;
  std::uint32_t number = 1;  // Tells this write from every other one of the process.
  bool has_failed = false;
  ParameterBuffer* buffer = nullptr;  // Null outside a write.

  int next_de() const { return 2 * entities + 1; }
};

KRIGES_API extern WriteState write_state;

// A write, from start to end: resets the counters and provides the Parameter Data buffer.
class KRIGES_API WriteScope {
 public:
  WriteScope();
  WriteScope(const WriteScope&) = delete;
  WriteScope& operator=(const WriteScope&) = delete;
  ~WriteScope();

 private:
  ParameterBuffer buffer_;
};

// Has the write now running answer 0. Only its first reason is kept.
void fail_write(std::string_view reason);
// The same with the system's reason for an output error.
void fail_write_on_output_error();
// A short write fails the write now running.
void put_text(std::FILE* stream, std::string_view text);

// A line end inside a text would break the records.
constexpr char as_written(char character) { return character == '\r' || character == '\n' ? ' ' : character; }

}  // namespace kriges

KRIGES_API void iw_reset_line_counts();
inline int iw_get_start_count() { return kriges::write_state.start_lines; }
inline int iw_get_global_count() { return kriges::write_state.global_lines; }
inline int iw_get_pd_count() { return kriges::write_state.parameter_lines; }
// Each answers the number of the new line.
inline int iw_count_start_line() { return ++kriges::write_state.start_lines; }
inline int iw_count_global_line() { return ++kriges::write_state.global_lines; }
inline int iw_count_pd_line() { return ++kriges::write_state.parameter_lines; }
