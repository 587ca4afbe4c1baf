#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kriges {

// The stream's length in bytes; 0 when it cannot be positioned.
std::int64_t stream_size(std::FILE* stream);
// Fills `bytes` from `offset` on, and answers how many there were.
std::size_t read_at(std::FILE* stream, std::int64_t offset, std::span<char> bytes);

// When a file was last written, and its length.
struct FileStamp {
  std::int64_t seconds = 0;
  std::int64_t nanoseconds = 0;
  std::int64_t size = 0;
  bool operator==(const FileStamp&) const = default;
};

// That of the file open in `stream`; nothing for a stream that is no file.
std::optional<FileStamp> stamp_of(std::FILE* stream);

// Looks at a stream through one small block, which moves only when the bytes asked for lie outside it.
class FileWindow {
 public:
  explicit FileWindow(std::FILE* stream) : stream_(stream), size_(stream_size(stream)) {}

  std::int64_t size() const { return size_; }
  // Exactly `length` bytes, blanks standing in for any past the end. They last until the next call.
  std::string_view at(std::int64_t offset, std::size_t length) {
    if (offset < start_ || static_cast<std::size_t>(offset - start_) + length > block_.size()) move_to(offset, length);
    return {block_.data() + (offset - start_), length};
  }

 private:
  void move_to(std::int64_t offset, std::size_t length);

  std::FILE* stream_;
  std::int64_t size_;
  std::int64_t start_ = 0;
  std::vector<char> block_;
};

}  // namespace kriges
