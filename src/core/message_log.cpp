/*
 * Keeps the one open log to which the default callback writes. Opening by name or installing a
 * stream first lets go of the log before it, so at most one is held. `logFileName` doubles as the
 * mark of ownership: it is set only for a file opened here by name.
 */
#include "core/message_log.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "core/diagnostics.h"
#include "core/texts.h"
#include "korm/base/file.h"

namespace {

std::FILE* mesgFile = nullptr;
constinit std::optional<std::string> logFileName;  // set while `mesgFile` is ours to close

constexpr const char* no_file_given = "No IGES Message file name specified";

const char* prefix_of(int type) {
  switch (type) {
    case igmorvMesg::Fatal: return "(FATAL ERROR): ";
    case igmorvMesg::Error: return "(ERROR): ";
    case igmorvMesg::Warning: return "(Warning): ";
    case igmorvMesg::Informative: return "";
    default: return nullptr;
  }
}

// Leaves a file that exists as it is, and none where there was none.
bool can_write(const KORMFilePath& path) {
  const bool existed = path.DoesFileExist();
  const bool opened = korm::OwnedStream(path.OpenFile("a")) != nullptr;
  if (opened && !existed) path.RemoveFile();
  return opened;
}

}  // namespace

void init_igmorv_mesg_file(const char* path) {
  if (!path) return kriges::log_line(no_file_given);
  std::string name = path;  // `path` may be the name that closing frees
  close_igmorv_mesg_file(/*keep_stream=*/true);
  // Mode "w" empties an existing file. If opening fails no log is left, since the former one is
  // already closed.
  mesgFile = KORMFilePath(name).OpenFile("w");
  if (mesgFile)
    logFileName = std::move(name);
  else
    kriges::log_line(name, ": Can't open IgesMORV Message file");
}

void init_igmorv_mesg_file(std::FILE* stream) {
  if (!stream) return kriges::log_line(no_file_given);
  close_igmorv_mesg_file(/*keep_stream=*/true);
  mesgFile = stream;
}

void close_igmorv_mesg_file(bool keep_stream) {
  // A named file is closed whatever `keep_stream` says; a caller's stream is closed only when it
  // is false.
  if (mesgFile && (logFileName || !keep_stream)) std::fclose(mesgFile);
  mesgFile = nullptr;
  logFileName.reset();
}

const char* getLogFileName() { return logFileName ? logFileName->c_str() : nullptr; }

int igmorv_mesg_callback(const igmorvMesg& message) {
  if (!mesgFile) return 1;
  // A message of an unlisted type, such as 7, is left out, yet the answer is still 0.
  if (const char* prefix = prefix_of(message.type)) std::fprintf(mesgFile, "%s%s\n", prefix, message.text.c_str());
  // Flushed after each message, so that the log is up to date even if the process ends abruptly.
  std::fflush(mesgFile);
  return 0;
}

int make_iges_logfile_name(const char* iges_path, char*& log_name) {
  constexpr std::string_view ending = "log";
  std::string_view base = iges_path ? iges_path : "";
  // Without a separator `find_last_of` gives npos, and adding 1 wraps it to 0, so nothing is
  // removed.
  base.remove_prefix(base.find_last_of("/\\") + 1);
  // Three characters go, whatever they are: "parts/gear.igs" gives "gear.log", but "gear.iges"
  // gives "gear.ilog". A shorter name or a null path gives just "log".
  base.remove_suffix(std::min(ending.size(), base.size()));

  const std::string name = std::string(base).append(ending);
  const bool writable = can_write(name);
  log_name = kriges::copy_for_caller(name.c_str());
  return writable ? 1 : 0;
}
