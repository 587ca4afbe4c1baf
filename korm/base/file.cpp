#include "korm/base/file.h"

#include <cerrno>
#include <filesystem>
#include <random>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32

fs::path native(const KORMFilePath& path) { return path.GetPath().utf16(); }
KORMFilePath portable(const fs::path& path) { return KORMString(path.c_str()); }

std::FILE* open_file(const KORMFilePath& path, const char* mode) {
  return _wfopen(native(path).c_str(), fs::path(mode).c_str());
}

bool create_new_file(const KORMFilePath& path) {
  const int descriptor = _wopen(native(path).c_str(), _O_CREAT | _O_EXCL | _O_WRONLY, _S_IREAD | _S_IWRITE);
  return descriptor >= 0 && _close(descriptor) == 0;
}

bool remove_file(const KORMFilePath& path) noexcept {
  try {
    return _wremove(native(path).c_str()) == 0;
  } catch (const std::exception&) {
    return false;
  }
}

#else

fs::path native(const KORMFilePath& path) { return path.GetNarrowPath(); }
KORMFilePath portable(const fs::path& path) { return path.native(); }

std::FILE* open_file(const KORMFilePath& path, const char* mode) {
  return std::fopen(path.GetNarrowPath().c_str(), mode);
}

bool create_new_file(const KORMFilePath& path) { return korm::OwnedStream(open_file(path, "wbx")) != nullptr; }

bool remove_file(const KORMFilePath& path) noexcept { return std::remove(path.GetNarrowPath().c_str()) == 0; }

#endif

KORMFilePath system_temporary_directory() {
  std::error_code error;
  return portable(fs::temp_directory_path(error));
}

}  // namespace

bool KORMFilePath::DoesFileExist() const {
  std::error_code error;
  return fs::exists(native(*this), error);
}

bool KORMFilePath::IsRegularFile() const {
  std::error_code error;
  return fs::is_regular_file(native(*this), error);
}

KORMFilePath KORMFilePath::GetCanonicalPath() const {
  std::error_code error;
  const fs::path canonical = fs::weakly_canonical(native(*this), error);
  return error ? *this : portable(canonical);
}

KORMFilePath KORMFilePath::GetDirectory() const { return portable(native(*this).parent_path()); }

KORMFilePath KORMFilePath::GetFileName() const { return portable(native(*this).filename()); }

KORMFilePath KORMFilePath::operator/(const KORMFilePath& name) const { return portable(native(*this) / native(name)); }

std::FILE* KORMFilePath::OpenFile(const char* mode) const { return IsValid() ? open_file(*this, mode) : nullptr; }

bool KORMFilePath::RemoveFile() const noexcept { return IsValid() && remove_file(*this); }

KORMTemporaryFile::KORMTemporaryFile(const KORMFilePath& directory) {
  const KORMFilePath place = directory.IsValid() ? directory : system_temporary_directory();
  std::random_device random;
  do {
    KORMFilePath candidate = place / (".korm-" + std::to_string(random()) + ".tmp");
    if (create_new_file(candidate)) path_ = std::move(candidate);
  } while (!path_.IsValid() && errno == EEXIST);
}

std::FILE* KORMTemporaryFile::Open(const char* mode) {
  stream_.reset();
  stream_.reset(path_.OpenFile(mode));
  return stream_.get();
}

void KORMTemporaryFile::Terminate() noexcept {
  stream_.reset();
  std::exchange(path_, {}).RemoveFile();
}
