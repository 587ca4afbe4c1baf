/*
 * Stages an output file in a hidden folder and puts it in place on commit, by a rename or by
 * streaming. An empty destination_ marks the streamed case, and commit picks its way by that. The
 * constructor settles the case and registers the object in a shared list, from which the
 * destructor takes it. One mutex guards that list, the folders and the committed flag, because
 * abandon_all runs on another thread.
 */
#include "host/staged_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <random>
#include <vector>

#include "host/commands.h"
#include "korm/base/file.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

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
  // This mode opens an existing file for writing without emptying it, so the old content survives
  // the check.
  const korm::OwnedStream stream(KORMFilePath(file).OpenFile("r+b"));
  return {stream ? 0 : errno, std::generic_category()};
}

fs::path create_hidden_folder(const fs::path& parent, std::error_code& error) {
  for (std::random_device random;;) {
    fs::path folder = parent / (".iges-host-" + std::to_string(random()));
    // A name already taken gives false without an error, and the loop draws another number; it
    // ends on a new folder or a real error.
    if (fs::create_directory(folder, error) || error) return folder;
  }
}

bool names_standard_output([[maybe_unused]] const std::string& target) {
#ifdef _WIN32
  return false;
#else
  struct stat named {};
  struct stat output {};
  // Device and inode together identify a file, so a path such as /dev/stdout is recognised
  // whatever its spelling.
  return stat(target.c_str(), &named) == 0 && fstat(STDOUT_FILENO, &output) == 0 && named.st_dev == output.st_dev &&
         named.st_ino == output.st_ino;
#endif
}

korm::OwnedStream open_for_streaming(const std::string& target, [[maybe_unused]] bool is_standard_output) {
#ifndef _WIN32
  if (is_standard_output) {
    // A duplicate, so that closing the stream leaves the program's own standard output open.
    const int output = dup(STDOUT_FILENO);
    korm::OwnedStream stream(output < 0 ? nullptr : fdopen(output, "wb"));
    if (!stream && output >= 0) close(output);
    return stream;
  }
#endif
  return korm::OwnedStream(KORMFilePath(target).OpenFile("wb"));
}

// What the last call that failed set, or an input or output error where it set nothing.
std::error_code last_error() { return {errno != 0 ? errno : EIO, std::generic_category()}; }

// Every staged file that lives, so that a stop can remove them from another thread.
std::mutex staging;
std::vector<StagedFile*> staged_files;

}  // namespace

StagedFile::StagedFile(std::string target) : target_(std::move(target)), staged_(target_) {
  std::error_code error;
  // The error is not checked, since a target that does not exist yet is a normal case.
  const fs::file_status status = fs::status(native(target_), error);
  if (fs::is_directory(status)) fail_on(std::make_error_code(std::errc::is_a_directory));
  is_standard_output_ = names_standard_output(target_);
  if (is_standard_output_ || fs::is_other(status)) {
    const fs::path temporary = fs::temp_directory_path(error);
    fail_on(error);
    stage_in(temporary);
    return;
  }
  if (fs::exists(status)) fail_on(check_writable(target_));
  // Links are followed so that the rename replaces the file a link points to and not the link. The
  // last part of the path may be missing.
  destination_ = fs::weakly_canonical(native(target_), error);
  fail_on(error);
  // A rename cannot cross file systems, hence a folder beside the target: /a/b.igs is staged as
  // /a/.iges-host-N/b.igs, with N a random number.
  stage_in(destination_.parent_path());
}

void StagedFile::stage_in(const fs::path& parent) {
  // Held from creating the folder until it is registered, so that a stop cannot fall between the
  // two and miss the folder.
  const std::lock_guard lock(staging);
  std::error_code error;
  folder_ = create_hidden_folder(parent, error);
  fail_on(error);
  staged_ = utf8(folder_ / native(target_).filename());
  staged_files.push_back(this);
}

StagedFile::~StagedFile() {
  const std::lock_guard lock(staging);
  std::error_code ignored;
  for (const fs::path& folder : {temporary_folder_, folder_})
    if (!folder.empty()) fs::remove_all(folder, ignored);
  std::erase(staged_files, this);
}

void StagedFile::hold_temporary_files(KORMOptions& write_options) {
  constexpr std::string_view option = "TempDirectory";
  const KORMOption* chosen = write_options.GetOption(option);
  const fs::path place = chosen ? native(KORMOptionUtils::GetStringValue(chosen).utf8()) : fs::path();
  std::error_code error;
  // A chosen place that is empty or no directory is passed over, and the staging folder serves
  // instead.
  if (!place.empty() && fs::is_directory(place, error)) {
    const std::lock_guard lock(staging);
    temporary_folder_ = create_hidden_folder(place, error);
    if (error) throw Stop(ExitStatus::Failed, utf8(place), "cannot hold temporary files: " + error.message());
  }
  write_options.AddOption(option, KORMString(utf8(temporary_folder_.empty() ? folder_ : temporary_folder_)));
}

// A stop while the file streams out ends the run at once, as before; one that comes with the rename waits for it.
void StagedFile::commit() {
  // Runs before the lock is taken: streaming can block for as long as a reader likes, and
  // abandon_all must get the mutex meanwhile.
  if (destination_.empty()) stream_out();
  const std::lock_guard lock(staging);
  if (!destination_.empty()) {
    std::error_code error;
    // The rename brings the staged file's own mode with it, so the old file's permissions are
    // copied first. A failure to copy them does not stop the commit, as the rename sets the error
    // anew.
    if (const fs::file_status old = fs::status(destination_, error); fs::exists(old))
      fs::permissions(native(staged_), old.permissions(), error);
    fs::rename(native(staged_), destination_, error);
    fail_on(error);
  }
  // Set under the lock, so abandon_all sees either an uncommitted file or one fully in place.
  is_committed_ = true;
}

// A FIFO is opened once a reader has come, and a reader that leaves before the end fails the write.
void StagedFile::stream_out() const {
  const korm::OwnedStream from(KORMFilePath(staged_).OpenFile("rb"));
  if (!from) fail_on(last_error());
  korm::OwnedStream to = open_for_streaming(target_, is_standard_output_);
  if (!to) fail_on(last_error());
  std::array<char, 1 << 16> buffer;
  for (std::size_t got = 0; (got = std::fread(buffer.data(), 1, buffer.size(), from.get())) > 0;)
    if (std::fwrite(buffer.data(), 1, got, to.get()) != got) fail_on(last_error());
  // A read of 0 bytes ends the loop both at the end of the file and on an error; this tells them
  // apart.
  if (std::ferror(from.get())) fail_on(last_error());
  // Closed by hand because the last buffered bytes are written only now, and a full disk may show
  // up only here.
  if (std::fclose(to.release()) != 0) fail_on(last_error());
}

bool StagedFile::abandon_all() noexcept {
  // Locked without a guard because success must leave it held: a commit, a new staging or a
  // destructor in another thread then waits until the process ends.
  staging.lock();
  if (std::ranges::any_of(staged_files, &StagedFile::is_committed_)) {
    staging.unlock();
    return false;
  }
  std::error_code ignored;
  for (const StagedFile* file : staged_files)
    for (const fs::path& folder : {file->temporary_folder_, file->folder_})
      if (!folder.empty()) fs::remove_all(folder, ignored);
  return true;  // and the lock stays taken
}

void StagedFile::fail_on(std::error_code error) const {
  if (!error) return;
  // Main ignores SIGPIPE, so a reader that has left shows up here as an error code.
  const std::string reason = error == std::errc::broken_pipe ? "its reader left before the end" : error.message();
  throw Stop(ExitStatus::Failed, target_, "cannot be written: " + reason);
}

}  // namespace host
