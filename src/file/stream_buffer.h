#pragma once

#include <cstdio>
#include <memory>

namespace kriges {

// A buffer large enough for a stream that takes a whole file. It must outlive the stream.
class StreamBuffer {
 public:
  // Only before the stream's first use.
  void serve(std::FILE* stream) { std::setvbuf(stream, bytes_.get(), _IOFBF, size); }

 private:
  static constexpr std::size_t size = 256 * 1024;

  std::unique_ptr<char[]> bytes_ = std::make_unique_for_overwrite<char[]>(size);
};

}  // namespace kriges
