/*
 * Turns lists of entity records into fixed-column IGES text, and takes such text apart again. On
 * the way in, IgesFile::add collects records, text() wraps and numbers them through one Section
 * per letter, and TempFile puts the result on disk for ScannedFile or read_roots. On the way back,
 * write_text has the library write a file, and parse_entities follows the directory's pointers to
 * rebuild each record. Both directions depend on the same column positions, so a change of layout
 * in text() has to be matched in parse_entities.
 */
#include "tests/support/iges_fixture.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "api/api_iges.h"
#include "entities/iges_entity.h"

namespace kriges::test {
namespace {

std::string left(std::string text, std::size_t width) {
  // The max keeps resize from cutting a text that is already wider than the column.
  text.resize(std::max(width, text.size()), ' ');
  return text;
}

std::string right(const std::string& text, std::size_t width) {
  // The min keeps the unsigned difference from wrapping round when the text is wider than the
  // column.
  return std::string(width - std::min(width, text.size()), ' ') + text;
}

std::string right(int number, std::size_t width) { return right(std::to_string(number), width); }

std::string fields(std::initializer_list<int> numbers) {
  std::string text;
  for (const int number : numbers) text += right(number, 8);
  return text;
}

// The length of the Hollerith string that starts `text`, with its count; 0 when none does.
std::size_t string_length(std::string_view text) {
  // "5HHello,1" gives 1 digit + 1 + 5 = 7, the index of the comma; "110,0" stops at a comma and
  // gives 0. The result can exceed the size of `text` when the count promises more than there is,
  // so callers clamp it.
  std::size_t count = 0;
  const char* mark = std::from_chars(text.data(), text.data() + text.size(), count).ptr;
  const std::size_t digits = mark - text.data();
  return digits > 0 && digits < text.size() && *mark == 'H' ? digits + 1 + count : 0;
}

// Cuts `text` into lines: after a delimiter, at a line feed, or anywhere in a string.
std::vector<std::string> wrap(std::string_view text, std::size_t width) {
  // Starting with one line means that empty text still yields one blank line.
  std::vector<std::string> lines(1);
  while (!text.empty()) {
    const std::size_t string = string_length(text);
    // The search starts behind the string, so that a delimiter inside it does not count. The min
    // turns "not found" into the last character.
    const std::size_t end = std::min(text.find_first_of(",;\n", string), text.size() - 1);
    const bool breaks = text[end] == '\n';
    const std::string_view token = text.substr(0, breaks ? end : end + 1);
    // A number that does not fit moves whole to the next line, while a string fills the current
    // line and runs on.
    if (!lines.back().empty() && lines.back().size() + token.size() > width && string == 0) lines.emplace_back();
    for (const char character : token) {
      if (lines.back().size() == width) lines.emplace_back();
      lines.back() += character;
    }
    if (breaks) lines.emplace_back();
    text.remove_prefix(end + 1);
  }
  return lines;
}

class Section {
 public:
  Section(char letter, std::string end_of_line) : letter_(letter), end_of_line_(std::move(end_of_line)) {}

  // Data takes columns 1 to 72, the letter column 73 and the sequence number, from 1, columns 74
  // to 80. Longer data would push the letter out of its column.
  void add(const std::string& data) { text_ += left(data, 72) + letter_ + right(++count_, 7) + end_of_line_; }
  int count() const { return count_; }
  const std::string& text() const { return text_; }
  std::string total() const { return letter_ + right(count_, 7); }

 private:
  char letter_;
  std::string end_of_line_;
  std::string text_;
  int count_ = 0;
};

// The caller's parameters win, because try_emplace leaves existing keys alone; the map's order
// then puts them in sequence. The separators stay ',' and ';' whatever parameters 1 and 2 say.
std::string global_text(std::map<int, std::string> parameters) {
  // clang-format off
  static const std::array<const char*, 25> defaults = {
      "1H,", "1H;", "4HPart", "8Htest.igs", "7HFixture", "3H1.0", "32", "38", "6", "308", "15", "4HPart", "1.", "2",
      "2HMM", "1", "1.", "15H20240102.030405", "1.E-6", "1000.", "6HTester", "7HTesting", "11", "0",
      "15H20240102.030405"};
  // clang-format on
  for (std::size_t i = 0; i < defaults.size(); ++i) parameters.try_emplace(static_cast<int>(i) + 1, defaults[i]);
  std::string text;
  for (const auto& [number, parameter] : parameters) text += parameter + ',';
  text.back() = ';';
  return text;
}

std::vector<std::string> lines_of_section(std::string_view text, char letter) {
  std::vector<std::string> lines;
  std::istringstream stream{std::string(text)};
  for (std::string line; std::getline(stream, line);)
    if (line.size() >= 80 && line[72] == letter) lines.push_back(line);
  return lines;
}

// `index` counts 8-column fields from 0, so 1 means columns 9 to 16. A blank field reads as 0.
int field(const std::string& line, int index) { return std::atoi(line.substr(8 * index, 8).c_str()); }

// Drops the blanks that pad the lines, but none inside a string.
std::string without_padding(std::string_view text) {
  // "110,0.,   1.;  " becomes "110,0.,1.;". The lines must be joined at full width first, or a
  // string that spans two of them would lose blanks its count includes.
  std::string record;
  while (text.find_first_not_of(' ') != text.npos) {
    text.remove_prefix(text.find_first_not_of(' '));
    const std::size_t end = std::min(text.find_first_of(",;", string_length(text)), text.size() - 1);
    record += text.substr(0, end + 1);
    text.remove_prefix(end + 1);
  }
  return record;
}

}  // namespace

std::string hollerith(std::string_view text) { return std::to_string(text.size()) + 'H' + std::string(text); }

int IgesFile::add(std::string record, Entry entry) {
  if (!record.ends_with(';')) record += ';';
  entities_.emplace_back(std::move(record), std::move(entry));
  // After the n-th entity next_de() is 2n + 1, so the new one has 2n - 1.
  return next_de() - 2;
}

int IgesFile::add(int type, const std::vector<double>& parameters, Entry entry) {
  std::string record = std::to_string(type);
  for (const double parameter : parameters) {
    std::array<char, 32> digits;
    // Whole numbers are written without a decimal point, and the bound keeps the cast within long
    // long. So {1, 0.5} becomes ",1,0.5".
    const bool is_whole = std::abs(parameter) < 1e15 && parameter == std::floor(parameter);
    char* end = is_whole ? std::to_chars(digits.data(), &digits.back(), static_cast<long long>(parameter)).ptr
                         : std::to_chars(digits.data(), &digits.back(), parameter).ptr;
    record += ',' + std::string(digits.data(), end);
  }
  return add(std::move(record), std::move(entry));
}

int IgesFile::add_translation(double x, double y, double z) { return add(124, {1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z}); }

std::string IgesFile::text() const {
  Section s('S', end_of_line), g('G', end_of_line), d('D', end_of_line), p('P', end_of_line), t('T', end_of_line);
  for (const std::string& line : wrap(start, 72)) s.add(line);
  for (const std::string& line : wrap(global_text(global), 72)) g.add(line);
  for (const auto& [record, entry] : entities_) {
    // Two directory lines per entity make this the pointer that add() returned.
    const int de = d.count() + 1;
    const int type = std::atoi(record.c_str());
    const std::vector<std::string> lines = wrap(record, 64);
    // Only the declared count is falsified; the parameter lines themselves are all written.
    const int line_count = static_cast<int>(lines.size()) + entry.line_count_error;
    // p.count() + 1 is the entity's first parameter line, so this must come before its lines are
    // added to `p`.
    d.add(fields({type, p.count() + 1, 0, entry.line_font, entry.level, 0, entry.xform, 0}) + entry.status);
    d.add(left(fields({type, entry.line_weight, entry.color, line_count, entry.form}), 56) + right(entry.label, 8));
    // 64 columns of data, a blank, and the entity's pointer in columns 66 to 72.
    for (const std::string& line : lines) p.add(left(line, 65) + right(de, 7));
  }
  t.add(s.total() + g.total() + d.total() + p.total());
  return s.text() + g.text() + d.text() + p.text() + t.text();
}

// Binary mode keeps the chosen line ends. The stream closes with this statement, so the text is on
// disk before anyone opens the file.
TempFile::TempFile(std::string_view text) { std::ofstream(name(), std::ios::binary) << text; }

std::string TempFile::text() const {
  std::ostringstream text;
  text << std::ifstream(name(), std::ios::binary).rdbuf();
  return text.str();
}

// Members are built in the order of their declaration: the file must exist before it is opened,
// and the stream before `scan` takes it. A failed scan does not throw but is left in `status`.
ScannedFile::ScannedFile(std::string_view text)
    : file_(text), stream_(file_.path().OpenFile("rb")), scan(stream_.get()) {
  scan.SetPath(file_.path());
  status = scan.check_and_scan_file(census, root_count, &header);
}

Entities read_roots(std::string_view text) {
  Entities roots;
  KORMIgesHeaderInfo header;
  // The temporary file lives until the end of this full expression, which covers the read.
  if (api_iges_read(TempFile(text).path(), roots, &header) != scan_ok) throw std::runtime_error(last_file_error());
  return roots;
}

std::string write_text(const Entities& entities) {
  const TempFile file;
  int written = 0;
  return api_iges_write(file.name(), entities, written) == 1 ? file.text() : std::string();
}

std::vector<double> numbers_of(const std::string& record) {
  std::vector<double> numbers;
  std::stringstream fields(record.substr(0, record.find(';')));
  // "110,1.,2.;" gives {110, 1, 2}. An empty field makes std::stod throw.
  for (std::string field; std::getline(fields, field, ',');) numbers.push_back(std::stod(field));
  return numbers;
}

std::vector<WrittenEntity> parse_entities(std::string_view text) {
  const std::vector<std::string> directory = lines_of_section(text, 'D');
  const std::vector<std::string> parameters = lines_of_section(text, 'P');
  std::vector<WrittenEntity> entities;
  for (std::size_t i = 0; i + 1 < directory.size(); i += 2) {
    const std::string& first = directory[i];
    const std::string& second = directory[i + 1];
    std::string label = second.substr(56, 8);
    label.erase(0, label.find_first_not_of(' '));
    std::string data;
    // The pointer counts from 1, hence the - 1. at() throws if the directory points past the
    // parameter lines, and the cut at 64 drops the back pointer.
    for (int line = 0; line < field(second, 3); ++line) data += parameters.at(field(first, 1) - 1 + line).substr(0, 64);
    const Entry entry{.form = field(second, 4),
                      .xform = field(first, 6),
                      .color = field(second, 2),
                      .level = field(first, 4),
                      .line_font = field(first, 3),
                      .line_weight = field(second, 1),
                      .status = first.substr(64, 8),
                      .label = label};
    entities.push_back({entry, static_cast<int>(i) + 1, field(first, 0), without_padding(data)});
  }
  return entities;
}

std::vector<std::string> write_records(const Entities& entities) {
  std::vector<std::string> records;
  for (const WrittenEntity& entity : write_entities(entities)) records.push_back(entity.record);
  return records;
}

}  // namespace kriges::test
