#include "host/staged_file.h"

#include <cerrno>
#include <random>

#include "host/commands.h"
#include "korm/base/file.h"

namespace fs = std::filesystem;

namespace host {
namespace {

fs::path native(const std::string& utf8) { return std::u8string(utf8.begin(), utf8.end()); }

std::string utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

// Renaming would replace even a file that its owner has protected.
std::error_code check_writable(const std::string& file) {
  const korm::OwnedStream stream(KORMFilePath(file).OpenFile("r+b"));
  return {stream ? 0 : errno, std::generic_category()};
}

fs::path create_hidden_folder(const fs::path& parent, std::error_code& error) {
  for (std::random_device random;;) {
    fs::path folder = parent / (".iges-host-" + std::to_string(random()));
    if (fs::create_directory(folder, error) || error) return folder;
  }
}

}  // namespace

StagedFile::StagedFile(std::string target) : target_(std::move(target)), staged_(target_) {
  std::error_code error;
  const fs::file_status status = fs::status(native(target_), error);
  if (fs::is_directory(status)) fail_on(std::make_error_code(std::errc::is_a_directory));
  if (fs::is_other(status)) return;
  if (fs::exists(status)) fail_on(check_writable(target_));

  destination_ = fs::weakly_canonical(native(target_), error);
  fail_on(error);
  folder_ = create_hidden_folder(destination_.parent_path(), error);
  fail_on(error);
  staged_ = utf8(folder_ / native(target_).filename());
}

StagedFile::~StagedFile() {
  std::error_code ignored;
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

void StagedFile::commit() {
  if (folder_.empty()) return;
  std::error_code error;
  if (const fs::file_status old = fs::status(destination_, error); fs::exists(old))
    fs::permissions(native(staged_), old.permissions(), error);
  fs::rename(native(staged_), destination_, error);
  fail_on(error);
}

void StagedFile::fail_on(std::error_code error) const {
  if (error) throw Stop(ExitStatus::Failed, target_, "cannot be written: " + error.message());
}

}  // namespace host
