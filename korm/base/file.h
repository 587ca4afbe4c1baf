#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "korm/base/export.h"
#include "korm/base/handle.h"
#include "korm/base/text.h"

// The name of a file, in any script. Narrow text is UTF-8 on Windows and the system's own bytes elsewhere.
class KORM_API KORMFilePath {
 public:
  KORMFilePath() = default;
  KORMFilePath(std::string path) : path_(std::move(path)) {}
  KORMFilePath(const char* path) : path_(path ? path : "") {}
  KORMFilePath(const KORMString& path) : path_(path.utf8()) {}

  bool IsValid() const noexcept { return !path_.empty(); }
  KORMString GetPath() const { return path_; }
  const std::string& GetNarrowPath() const noexcept { return path_; }

  bool DoesFileExist() const;
  bool IsRegularFile() const;
  // The absolute path with links resolved, so that two names of one file compare equal.
  KORMFilePath GetCanonicalPath() const;
  KORMFilePath GetDirectory() const;
  KORMFilePath GetFileName() const;
  // `name` inside this directory; an absolute `name` stands as it is.
  KORMFilePath operator/(const KORMFilePath& name) const;

  // An open stream, which the caller closes, or null. `mode` is that of fopen.
  std::FILE* OpenFile(const char* mode) const;
  bool RemoveFile() const noexcept;

  friend bool operator==(const KORMFilePath&, const KORMFilePath&) = default;

 private:
  std::string path_;
};

// A document's file: a path, or a stream that its giver keeps open and closes.
class KORM_API KORMFile : public KORMReferenceCount {
 public:
  explicit KORMFile(KORMFilePath path) : path_(std::move(path)) {}
  explicit KORMFile(std::FILE* stream) : stream_(stream) {}

  // Not valid for a file made from a stream.
  const KORMFilePath& GetFilePath() const noexcept { return path_; }
  // Null for a file made from a path.
  std::FILE* GetFilePointer() const noexcept { return stream_; }

 private:
  KORMFilePath path_;
  std::FILE* stream_ = nullptr;
};

using KORMFileHandle = Handle<KORMFile>;

namespace korm {

struct CloseStream {
  void operator()(std::FILE* stream) const noexcept { std::fclose(stream); }
};

// A stream that is closed when its holder dies.
using OwnedStream = std::unique_ptr<std::FILE, CloseStream>;

}  // namespace korm

// A new, empty file that is removed with this object. Its path is not valid when it could not be made.
class KORM_API KORMTemporaryFile {
 public:
  // Without a directory, in the system's place for temporary files.
  explicit KORMTemporaryFile(const KORMFilePath& directory = {});
  KORMTemporaryFile(const KORMTemporaryFile&) = delete;
  KORMTemporaryFile& operator=(const KORMTemporaryFile&) = delete;
  ~KORMTemporaryFile() { Terminate(); }

  const KORMFilePath& GetPath() const noexcept { return path_; }
  // The stream stays this object's; null when the file cannot be opened.
  std::FILE* Open(const char* mode);
  // Closes and removes the file.
  void Terminate() noexcept;

 private:
  KORMFilePath path_;
  korm::OwnedStream stream_;
};
