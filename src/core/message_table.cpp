/*
 * Does the work that both message tables share: building the list from built-in rows, finding and
 * formatting a message, and writing and reading message files. Writing escapes each text so that
 * it fits on one line, and reading undoes this. A text from a file is taken only if its
 * conversions agree with the built-in ones, because callers pass arguments for the built-in format
 * and `formatted` trusts the text to ask for no others.
 */
#include "core/message_table.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/limits.h"
#include "core/texts.h"
#include "korm/base/file.h"

namespace kriges {
namespace {

constexpr std::string_view white_space = " \t\n\v\f\r";

void skip(std::string_view& text, std::string_view characters) {
  // When nothing else is left the search gives npos, which `min` turns into the full size, so
  // `text` becomes empty.
  text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view take_word(std::string_view& line) {
  skip(line, white_space);
  const std::string_view word = line.substr(0, line.find_first_of(white_space));
  line.remove_prefix(word.size());
  return word;
}

std::string_view printable_prefix(std::string_view text) {
  // Cuts the text at the first character outside the range from space to tilde. That drops the
  // line feed that `fgets` keeps, but also everything after a tab or a non-ASCII byte.
  return {text.begin(), std::find_if(text.begin(), text.end(), [](char c) { return c < ' ' || c > '~'; })};
}

// A message file holds one message a line, so a text's line feeds are written as "\n", and its backslashes doubled.
std::string escaped(std::string_view text) {
  std::string line;
  for (const char c : text) {
    if (c == '\n' || c == '\\') line += '\\';
    line += c == '\n' ? 'n' : c;
  }
  return line;
}

std::string unescaped(std::string_view line) {
  std::string text;
  for (std::size_t at = 0; at < line.size(); ++at) {
    // A backslash before any other character, or at the end, stands for itself. Stepping over both
    // characters of a pair keeps a doubled backslash followed by "n" from turning into a line
    // feed.
    const bool is_escape = line[at] == '\\' && at + 1 < line.size() && (line[at + 1] == 'n' || line[at + 1] == '\\');
    if (is_escape) ++at;
    text += is_escape && line[at] == 'n' ? '\n' : line[at];
  }
  return text;
}

// The next conversion of a printf format, such as "%-80s"; empty when there is none. "%%" is no conversion.
std::string_view take_conversion(std::string_view& format) {
  while (true) {
    format.remove_prefix(std::min(format.find('%'), format.size()));
    if (!format.starts_with("%%")) break;
    format.remove_prefix(2);
  }
  // The search starts behind the percent sign and passes flags, width, precision and length: in
  // "%80s" the letter is at 3, so four characters are taken. On an empty format it gives 0, and
  // the empty answer ends the caller's loop.
  const std::size_t letter = std::min(format.find_first_not_of("-+ #.0123456789hl", 1), format.size());
  const std::string_view conversion = format.substr(0, letter + 1);
  format.remove_prefix(conversion.size());
  return conversion;
}

bool reads_leading_arguments_of(std::string_view built_in, std::string_view text) {
  for (auto conversion = take_conversion(text); !conversion.empty(); conversion = take_conversion(text))
    if (conversion != take_conversion(built_in)) return false;
  return true;
}

void replace_text(igmorvMesg& message, std::string_view text, std::span<const BuiltInMessage> table) {
  const auto has_id = [&](const BuiltInMessage& row) { return row.id == message.id; };
  const auto built_in = std::find_if(table.begin(), table.end(), has_id);
  // A file lists every message, also one that an earlier message of the same id hides: that line is not for this one.
  const auto is_hidden_twin = [&](const BuiltInMessage& row) { return has_id(row) && text == row.text; };
  if (built_in != table.end() && std::any_of(built_in + 1, table.end(), is_hidden_twin)) return;

  // Comparing with the built-in text instead of the current one lets a later file use all the
  // arguments again after an earlier one has dropped some.
  const std::string_view original = built_in != table.end() ? std::string_view(built_in->text) : message.text;
  // A text that does not fit is passed over without a report, and the message keeps the one it
  // has.
  if (reads_leading_arguments_of(original, text)) message.text = text;
}

// Reads the next line of `file` into `buffer`, cut to what it holds: the rest of a longer line is skipped. False at the
// end of the file.
bool read_line(std::FILE* file, std::span<char> buffer) {
  if (!std::fgets(buffer.data(), static_cast<int>(buffer.size()), file)) return false;
  if (std::string_view(buffer.data()).ends_with('\n')) return true;
  // Without a line feed this is either a cut line or the last line of the file. Reading on to the
  // feed or the end keeps the rest from being taken for a message of its own.
  int c = 0;
  while (c != '\n' && c != EOF) c = std::fgetc(file);
  return true;
}

// The message comes by pointer because `va_start` must not follow a parameter of reference type.
// Its contents are moved out.
igmorvMesg formatted_with(igmorvMesg* message, ...) {
  ArgumentList arguments;
  va_start(arguments.list, message);
  return formatted(std::move(*message), arguments.list);
}

}  // namespace

MessageList make_messages(std::span<const BuiltInMessage> table, int count) {
  MessageList messages;
  messages.reserve(table.size());
  // The order of the table is kept, and it matters: among rows with the same id, the first is the
  // one found.
  for (const BuiltInMessage& row : table) messages.emplace_back(row.type, row.id, row.text, count);
  return messages;
}

igmorvMesg* find_message(MessageList& messages, int id) {
  // The pointer leads into the list itself, so it holds only until the list is refilled or grows.
  const auto found = std::find(messages.begin(), messages.end(), id);
  return found == messages.end() ? nullptr : &*found;
}

igmorvMesg formatted(igmorvMesg message, std::va_list arguments) {
  message.text = korm::vformat(message.text.c_str(), arguments);
  // Cut after formatting, since an argument such as a long path can make even a short format
  // exceed the bound.
  if (message.text.size() > limits::message_length) message.text.resize(limits::message_length);
  return message;
}

igmorvMesg formatted_with_id(igmorvMesg message, int id) { return formatted_with(&message, id); }

igmorvMesg without_arguments(igmorvMesg message) {
  Gk_String& text = message.text;
  // The search resumes behind the percent sign that was kept, so each pair becomes one sign:
  // "%%%%" turns into "%%", not into "%".
  for (std::size_t at = text.find("%%"); at != text.npos; at = text.find("%%", at + 1)) text.erase(at, 1);
  return message;
}

bool write_message_file(const Gk_String& path, const char* mode, const char* banner, const MessageList& messages) {
  const korm::OwnedStream owned(KORMFilePath(path).OpenFile(mode));
  std::FILE* file = owned.get();
  if (!file) return false;

  const std::string rule = "//" + std::string(80, '-') + '\n';
  std::fprintf(file, "%s%s\n%s", rule.c_str(), banner, rule.c_str());
  std::fputs("//Two consecutive 'Forward slash' marks are used for comments\n//Message Types are...\n", file);
  std::fprintf(file, "//\t%d: Fatal Error Message\n", igmorvMesg::Fatal);
  std::fprintf(file, "//\t%d: Error Message\n", igmorvMesg::Error);
  std::fprintf(file, "//\t%d: Warning Message\n", igmorvMesg::Warning);
  std::fprintf(file, "//\t%d: Informative Message\n", igmorvMesg::Informative);
  std::fputs("//File is formated as...\n//(Message Identifier) (Message Type) (Message String)\n", file);
  std::fputs(rule.c_str(), file);
  for (const igmorvMesg& message : messages)
    std::fprintf(file, "%13d %16d         %s\n", message.id, message.type, escaped(message.text).c_str());
  std::fputs(rule.c_str(), file);
  // A full disk may show only when the buffer is flushed, so this has to happen before `owned`
  // closes the file; `ferror` also catches a write that failed earlier.
  return std::fflush(file) == 0 && !std::ferror(file);
}

void read_message_file(std::FILE* file, std::span<const BuiltInMessage> table, MessageList& messages,
                       const std::function<void(int id)>& report_unknown) {
  // Holds 2047 characters, the line feed among them, and the terminating null.
  std::array<char, limits::message_length + 1> buffer;
  while (read_line(file, buffer)) {
    std::string_view line = buffer.data();
    const std::string_view first_word = take_word(line);
    if (first_word.starts_with("//")) continue;
    take_word(line);  // the type, which a file cannot change
    // Line feeds are not skipped, so on a line with only an id and a type the text comes out
    // empty, and the message is then given an empty text.
    skip(line, " \t");

    const int id = leading_integer(first_word);
    if (igmorvMesg* message = find_message(messages, id))
      replace_text(*message, unescaped(printable_prefix(line)), table);
    else
      report_unknown(id);
  }
}

}  // namespace kriges
