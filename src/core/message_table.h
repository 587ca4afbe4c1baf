#pragma once

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <span>

#include "core/message.h"
#include "korm/base/array.h"

// What the process-wide catalogue and a host's own message table have in common.
namespace kriges {

struct BuiltInMessage {
  int id;
  igmorvMesg::Type type;
  const char* text;
};

using MessageList = KORMDynamicArray<igmorvMesg>;

MessageList make_messages(std::span<const BuiltInMessage> table, int count);

// The first message of that id; null when there is none.
igmorvMesg* find_message(MessageList& messages, int id);

// The message with its text finished, and cut if it is very long.
igmorvMesg formatted(igmorvMesg message, std::va_list arguments);
igmorvMesg formatted_with_id(igmorvMesg message, int id);
igmorvMesg without_arguments(igmorvMesg message);

// `mode` is that of fopen. False when the file could not be opened or written.
bool write_message_file(const Gk_String& path, const char* mode, const char* banner, const MessageList& messages);

// Gives the messages the texts of the file. A text is a printf format, so it is taken only if it reads no argument
// other than the built-in one does.
void read_message_file(std::FILE* file, std::span<const BuiltInMessage> table, MessageList& messages,
                       const std::function<void(int id)>& report_unknown);

// Ends an argument list on every way out of the function that started it.
class ArgumentList {
 public:
  ArgumentList() = default;
  ArgumentList(const ArgumentList&) = delete;
  ArgumentList& operator=(const ArgumentList&) = delete;
  ~ArgumentList() { va_end(list); }

  std::va_list list;
};

}  // namespace kriges
