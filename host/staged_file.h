#pragma once

#include <filesystem>
#include <string>

#include "korm/base/options.h"

namespace host {

// Where to write a file so that its target is replaced only by a complete one. The staged file has the target's name,
// which IGES records in its header, and lies in a hidden folder: beside the target, or in the system's folder for
// temporary files when the target is no regular file (a pipe, a FIFO, a device), into which the whole file is then
// streamed. Nothing staged outlives the object, nor a stop (`abandon_all`).
class StagedFile {
 public:
  // Throws Stop when the target cannot be written.
  explicit StagedFile(std::string target);
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  ~StagedFile();

  const std::string& path() const { return staged_; }
  // Whether the target is the standard output, which then holds the file and nothing else.
  bool is_standard_output() const { return is_standard_output_; }
  // Gives the writer a folder of this file's own for its temporary files: a hidden one in the folder that the options
  // choose, or the staging folder.
  void hold_temporary_files(KORMOptions& write_options);
  // Replaces the target by the staged file, or streams it into the target. Throws Stop when it cannot.
  void commit();

  // Removes what every staged file holds, unless one of them has been committed: then nothing, and false. Once it has
  // answered true no file is committed any more, so that the process can end with nothing left behind.
  static bool abandon_all() noexcept;

 private:
  void stage_in(const std::filesystem::path& parent);
  void stream_out() const;
  void fail_on(std::error_code error) const;

  std::string target_, staged_;
  std::filesystem::path destination_;  // the target, with links followed; empty when it is streamed
  std::filesystem::path folder_, temporary_folder_;
  bool is_standard_output_ = false;
  bool is_committed_ = false;
};

}  // namespace host
