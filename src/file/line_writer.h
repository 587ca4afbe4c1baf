#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "core/export.h"
#include "file/directory_entry.h"

// The layout of text into the numbered 80-column records of each section. Text for the Global and Parameter Data
// sections is as a ParameterBuffer holds it. An output error, or a number too wide for its field, fails the write.

// -1 for a null text, else 0.
KRIGES_API int iw_write_start_section(const char* text, std::FILE* stream);
// These three answer 0. The lines of Parameter Data point at the entity whose Directory Entry is written next.
KRIGES_API int iw_write_global_lines(std::string_view text, std::FILE* stream);
KRIGES_API int iw_write_pd_lines(std::string_view text, std::FILE* stream, int& first_line, int& line_count);
KRIGES_API int iw_write_pd_lines_from_file(std::FILE* source, std::FILE* stream, int& first_line, int& line_count);
// Completes `output` with the Parameter Data in `temporary` and the Terminate line. 0 when the write has failed, or
// when there is no entity in the file.
KRIGES_API int iw_write_terminate_section(const char* file_name, std::FILE* output, std::FILE* temporary);

// Each takes the next token off its source: a parameter with its delimiter, less the star of a string. Empty at the
// end.
KRIGES_API std::string_view iw_next_pd_token(std::string_view& text);
KRIGES_API std::string iw_next_pd_token_from_file(std::FILE* source);

KRIGES_API void iw_put_eol(std::FILE* stream);
// Each closes a line whose data columns have been written, and counts it. `letter` is S or G.
KRIGES_API void iw_put_pd_suffix(std::FILE* stream);
KRIGES_API void iw_put_section_suffix(std::FILE* stream, char letter);
// Copies all of `source` to where `target` stands.
KRIGES_API void iw_append_stream(std::FILE* source, std::FILE* target);

namespace kriges {

// While one lives, the records written to its two streams by the functions here wait in blocks, which go to the
// streams in order as they fill and when it hands them over; every other write by these functions hands them over
// first. What has not been handed over when it ends is dropped: the write it served has been given up.
class KRIGES_API RecordGathering {
 public:
  struct Blocks;

  RecordGathering(std::FILE* de_stream, std::FILE* pd_stream);
  RecordGathering(const RecordGathering&) = delete;
  RecordGathering& operator=(const RecordGathering&) = delete;
  ~RecordGathering();

  void hand_over();

 private:
  std::unique_ptr<Blocks> blocks_;
};

// Writes the two lines of the next Directory Entry, and answers its pointer.
int write_directory_entry(std::FILE* stream, const DirectoryEntry& entry);

}  // namespace kriges
