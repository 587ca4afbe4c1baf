/*
 * Opens and closes a write on the one shared state: the scope lends its buffer and clears the
 * counters, and the first failure on the way leaves its reason as the file error.
 */
#include "file/write_state.h"

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "file/last_error.h"

namespace kriges {

constinit WriteState write_state;

WriteScope::WriteScope() {
  set_file_error({});
  iw_reset_line_counts();
  ++write_state.number;
  write_state.has_failed = false;
  write_state.buffer = &buffer_;
}

WriteScope::~WriteScope() {
  // Raised at both ends, so a number noted inside the first write, 2, matches neither the time
  // after it, 3, nor the next write, 4.
  ++write_state.number;
  write_state.buffer = nullptr;
}

void fail_write(std::string_view reason) {
  if (!std::exchange(write_state.has_failed, true)) set_file_error(std::string(reason));
}

void fail_write_on_output_error() { fail_write("cannot write: " + std::generic_category().message(errno)); }

void put_text(std::FILE* stream, std::string_view text) {
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stream) != text.size()) fail_write_on_output_error();
}

}  // namespace kriges

void iw_reset_line_counts() {
  kriges::WriteState& state = kriges::write_state;
  state.start_lines = state.global_lines = state.entities = state.parameter_lines = 0;
}
