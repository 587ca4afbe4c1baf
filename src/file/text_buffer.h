#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

namespace kriges {

// Growing text that is formatted in place: ask for room, write, and commit what was written.
class TextBuffer {
 public:
  std::size_t size() const { return size_; }
  std::string_view from(std::size_t start) const { return {storage_.data() + start, size_ - start}; }
  void truncate(std::size_t size) { size_ = size; }

  // The end of the text, with room for `count` characters after it.
  char* room(std::size_t count) {
    if (size_ + count > storage_.size()) [[unlikely]]
      storage_.resize(2 * (size_ + count));
    return storage_.data() + size_;
  }
  void commit(const char* end) { size_ = static_cast<std::size_t>(end - storage_.data()); }

  void append(char character) {
    *room(1) = character;
    ++size_;
  }
  void append(std::string_view text) {
    std::memcpy(room(text.size() + 1), text.data(), text.size());
    size_ += text.size();
  }
  // Answers where they start.
  char* append_blanks(std::size_t count) {
    char* start = room(count + 1);
    std::memset(start, ' ', count);
    size_ += count;
    return start;
  }

 private:
  std::vector<char> storage_;
  std::size_t size_ = 0;
};

}  // namespace kriges
