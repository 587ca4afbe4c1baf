/*
 * Keeps a table of messages for each object, with its own callback, file and last message. A print
 * finds the text by id, formats it and ends in the overload that takes a finished message, which
 * records it and calls the callback.
 */
#include "core/message_manager.h"

#include "core/message_ids.h"
#include "core/message_table.h"

namespace {

using kriges::mesg::MessageFileFailed;
using kriges::mesg::NotFound;
using enum igmorvMesg::Type;

constexpr int banner_id = 690;
constexpr int message_count = 2;

constexpr kriges::BuiltInMessage table[] = {
    {kriges_Mesg_Mngr::abort_id, Fatal, "User called abort in IGES. Exiting..."},
    {630, Error, "User called abort in kriges. Exiting..."},
    {624, Error, "Edge (ID: %d) has no 3D curve"},
    {632, Error, "Enitity is not supported as a root. %s(%d, %d), ID = %d"},
    {661, Warning, "Degenerate Edge is removed from the loop. Face Id = %d"},
    {660, Warning, "Enitity is not supported for conversion. %s(%d, %d), ID = %d"},
    {654, Warning, "3D curve created for Edge (ID: %d)"},
    {banner_id, Informative, "Log file is written by kriges Library."},
};

}  // namespace

kriges_Mesg_Mngr::kriges_Mesg_Mngr(IGMORV_Callback callback)
    : callback_(callback), messages_(kriges::make_messages(table, message_count)) {
  // The callback already runs during construction, so whatever it uses has to be ready by then.
  // The banner replaces the default message as the last one.
  PrintMesgWithoutArguments(banner_id);
}

kriges_Mesg_Mngr::~kriges_Mesg_Mngr() = default;

igmorvMesg kriges_Mesg_Mngr::DefaultMesg() { return {Informative, 0, "Default Message", message_count}; }

int kriges_Mesg_Mngr::PrintMesg(int id, ...) {
  kriges::ArgumentList arguments;
  va_start(arguments.list, id);
  return PrintMesg(arguments.list, id);
}

int kriges_Mesg_Mngr::PrintMesg(std::va_list arguments, int id) {
  const igmorvMesg* known = kriges::find_message(messages_, id);
  // An unknown id reaches the callback twice, once from within `GetMesg` and once from here, both
  // times as the text "Uninitialized message".
  return PrintMesg(known ? kriges::formatted(*known, arguments) : GetMesg(id));
}

int kriges_Mesg_Mngr::PrintMesg(const igmorvMesg& message) {
  // Every print passes through here, so the last message is recorded even without a callback, and
  // also when a host passes a finished message directly. `kriges_Exception` reads it back right
  // after printing.
  last_ = message;
  return callback_ ? callback_(message) : 1;
}

int kriges_Mesg_Mngr::PrintMesgWithoutArguments(int id) { return PrintMesg(kriges::without_arguments(GetMesg(id))); }

igmorvMesg kriges_Mesg_Mngr::GetMesg(int id) {
  if (const igmorvMesg* known = kriges::find_message(messages_, id)) return *known;
  // The table has no text for "not found" either, so both the callback and the caller get the empty message.
  if (id != NotFound) PrintMesg(NotFound, id);
  return {};
}

int kriges_Mesg_Mngr::ReadMesgFromFile(const Gk_String& path) {
  file_name_ = path;
  // The new file is opened first; `reset` then closes the former one, and leaves null if opening
  // failed.
  stream_.reset(KORMFilePath(path).OpenFile("r"));
  if (!stream_) {
    PrintMesg(MessageFileFailed, path.c_str());
    return MessageFileFailed;
  }
  // `table` supplies the original formats against which the file's texts are checked.
  kriges::read_message_file(stream_.get(), table, messages_, [this](int id) { PrintMesg(NotFound, id); });
  return 0;
}

int kriges_Mesg_Mngr::WriteMesgToFile(const Gk_String& path) {
  // Each call adds a full header and the whole table. When such a file is read back, the last
  // acceptable text for an id wins.
  if (kriges::write_message_file(path, "a", "//kriges Message file is written by kriges Library", messages_)) return 0;
  PrintMesg(MessageFileFailed, path.c_str());
  return MessageFileFailed;
}
