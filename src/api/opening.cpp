/*
 * Opens files by name and checks streams that a caller gives, recording the reason for a failure
 * as the last file error. open_named and is_given build on their quiet counterparts and add a
 * printed message.
 */
#include "api/opening.h"

#include <cerrno>
#include <system_error>

#include "core/message_catalogue.h"
#include "file/last_error.h"

namespace kriges {
namespace {

constexpr const char* unknown_name = "\"Name not known\"";

}  // namespace

korm::OwnedStream open_quietly(const KORMFilePath& path, const char* mode) {
  korm::OwnedStream stream(path.OpenFile(mode));
  // An invalid path is reported as "no such file", because errno may then hold the code of some
  // unrelated earlier call.
  if (!stream) set_file_error("cannot open: " + std::generic_category().message(path.IsValid() ? errno : ENOENT));
  return stream;
}

korm::OwnedStream open_named(const char* file_name, const char* mode) {
  korm::OwnedStream stream = open_quietly(file_name, mode);
  if (!stream) igmorv_MesgMgr::PrintMesg(mesg::NotAnIgesFile, file_name ? file_name : unknown_name);
  return stream;
}

bool is_given_quietly(const std::FILE* stream) {
  if (!stream) set_file_error("no stream was given");
  return stream != nullptr;
}

bool is_given(const std::FILE* stream) {
  if (!stream) igmorv_MesgMgr::PrintMesg(mesg::NotAnIgesFile, unknown_name);
  return is_given_quietly(stream);
}

}  // namespace kriges
