#include "file/file_reader.h"

#include <algorithm>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace kriges {
namespace {

// A long holds 32 bits on Windows, which would put large files out of reach.
#ifdef _WIN32
bool seek(std::FILE* stream, std::int64_t offset, int origin) { return _fseeki64(stream, offset, origin) == 0; }
std::int64_t position(std::FILE* stream) { return _ftelli64(stream); }
// The system's own time of writing, in steps of 100 ns: the C library's gives whole seconds, within which a file may be
// written again.
std::optional<FileStamp> stamp_of_file(std::FILE* stream) {
  const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  FILETIME written{};
  LARGE_INTEGER size{};
  if (file == INVALID_HANDLE_VALUE || GetFileType(file) != FILE_TYPE_DISK ||
      !GetFileTime(file, nullptr, nullptr, &written) || !GetFileSizeEx(file, &size))
    return std::nullopt;
  constexpr std::int64_t steps_per_second = 10'000'000;
  const auto steps = static_cast<std::int64_t>(std::uint64_t{written.dwHighDateTime} << 32 | written.dwLowDateTime);
  return FileStamp{.seconds = steps / steps_per_second,
                   .nanoseconds = steps % steps_per_second * 100,
                   .size = static_cast<std::int64_t>(size.QuadPart)};
}
#else
bool seek(std::FILE* stream, std::int64_t offset, int origin) { return std::fseek(stream, offset, origin) == 0; }
std::int64_t position(std::FILE* stream) { return std::ftell(stream); }
std::optional<FileStamp> stamp_of_file(std::FILE* stream) {
  struct stat status {};
  if (fstat(fileno(stream), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return FileStamp{.seconds = status.st_mtim.tv_sec, .nanoseconds = status.st_mtim.tv_nsec, .size = status.st_size};
}
#endif

}  // namespace

std::int64_t stream_size(std::FILE* stream) {
  // A directory can be opened and claims a size, but yields no byte.
  char first = 0;
  if (read_at(stream, 0, {&first, 1}) == 0 || !seek(stream, 0, SEEK_END)) return 0;
  return std::max<std::int64_t>(position(stream), 0);
}

std::optional<FileStamp> stamp_of(std::FILE* stream) { return stream ? stamp_of_file(stream) : std::nullopt; }

std::size_t read_at(std::FILE* stream, std::int64_t offset, std::span<char> bytes) {
  return stream && seek(stream, offset, SEEK_SET) ? std::fread(bytes.data(), 1, bytes.size(), stream) : 0;
}

void FileWindow::move_to(std::int64_t offset, std::size_t length) {
  constexpr std::int64_t block_size = 64 * 1024;
  block_.resize(std::max(length, static_cast<std::size_t>(std::clamp<std::int64_t>(size_ - offset, 0, block_size))));
  start_ = offset;
  std::fill(block_.begin() + static_cast<std::ptrdiff_t>(read_at(stream_, offset, block_)), block_.end(), ' ');
}

}  // namespace kriges
