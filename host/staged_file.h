#pragma once

#include <filesystem>
#include <string>

namespace host {

// Where to write a file so that its target is replaced only by a complete one. The staged file has the target's name,
// which IGES records in its header, and lies in a hidden folder beside it. A device or a pipe is written directly.
class StagedFile {
 public:
  // Throws Stop when the target cannot be written.
  explicit StagedFile(std::string target);
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  ~StagedFile();

  const std::string& path() const { return staged_; }
  void commit();

 private:
  void fail_on(std::error_code error) const;

  std::string target_, staged_;
  std::filesystem::path destination_;  // the target, with links followed
  std::filesystem::path folder_;       // empty when the target is written directly
};

}  // namespace host
