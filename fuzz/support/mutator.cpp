// A mutator that keeps the 80-column frame, so that an input gets past the scanner, and damages what is inside it.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "fuzz/support/target.h"

// Gives libFuzzer a mutator and a crossover that work on a file's structure instead of its bytes.
// take_apart turns the text into a Sketch, Mutator damages the Sketch in place, lay_out writes it
// back with fresh line numbers and counts, and deliver copies it out if it fits. Both need a start
// line and an entity: without them mutation falls back to libFuzzer's own LLVMFuzzerMutate,
// declared here, and crossover answers 0.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

namespace {

// Positions among the eighteen fields of a Directory Entry.
enum Field {
  // The values index Entity::fields. Nine fields of 8 columns make a line, so status (8) ends an
  // entry's first line and type_again (9) opens its second.
  type = 0,
  // lay_out recomputes this field and line_count, so whatever a mutation puts there is lost.
  first_line = 1,
  structure = 2,
  line_font = 3,
  level = 4,
  view = 5,
  matrix = 6,
  label_display = 7,
  status = 8,
  type_again = 9,
  colour = 11,
  line_count = 12,
  form = 13
};

// parameters is never empty: parameters_in returns at least one, and no mutation removes the
// first. The mutations index it without checking.
struct Entity {
  std::array<std::string, 18> fields;
  std::vector<std::string> parameters;  // the type number first
};

// A file taken apart just far enough to be laid out again.
struct Sketch {
  std::vector<std::string> start, global;  // the lines of the one, the parameters of the other
  std::vector<Entity> entities;
};

// For a blank text find_last_not_of gives npos, and npos + 1 is 0, so everything is erased.
std::string trimmed(std::string text) { return text.erase(text.find_last_not_of(' ') + 1); }

std::vector<std::string> section_of(std::string_view file, char letter) {
  std::vector<std::string> lines;
  while (!file.empty()) {
    const std::string_view line = file.substr(0, file.find('\n'));
    if (line.size() > 72 && line[72] == letter) lines.emplace_back(line.substr(0, 72));
    // The last line may lack its newline; min keeps the cut within the text.
    file.remove_prefix(std::min(file.size(), line.size() + 1));
  }
  return lines;
}

// The parameters in the first `width` columns of the lines from `first` on. A string's count is read, so that the
// delimiters inside it stay part of it.
std::vector<std::string> parameters_in(const std::vector<std::string>& lines, std::size_t first, std::size_t width) {
  std::vector<std::string> parameters(1);
  std::size_t verbatim = 0;
  for (std::size_t line = first; line < lines.size(); ++line) {
    const std::string text = lines[line].substr(0, width);
    // Decided once per line: a line that opens inside a string is read at full width, because its
    // trailing blanks belong to the string's count.
    for (const char c : verbatim > 0 ? text : trimmed(text)) {
      std::string& parameter = parameters.back();
      if (verbatim > 0) {
        parameter += c;
        --verbatim;
      } else if (c == ';') {
        return parameters;
      } else if (c == ',') {
        parameters.emplace_back();
      } else if (c == 'H' && !parameter.empty() && parameter.size() < 6 &&
                 parameter.find_first_not_of(" 0123456789") == std::string::npos) {
        parameter += c;
        // In "3Ha,b,4" the count is 3, so "a,b" is taken as it stands and only the comma after it
        // ends the parameter.
        verbatim = std::strtoul(parameter.c_str(), nullptr, 10);
      } else {
        parameter += c;
      }
    }
  }
  return parameters;
}

Sketch take_apart(std::string_view file) {
  Sketch sketch{section_of(file, 'S'), {}, {}};
  const std::vector<std::string> global = section_of(file, 'G');
  if (!global.empty()) sketch.global = parameters_in(global, 0, 72);
  const std::vector<std::string> directory = section_of(file, 'D'), data = section_of(file, 'P');
  // An entry is a pair of lines; an odd one at the end is dropped.
  for (std::size_t line = 0; line + 1 < directory.size(); line += 2) {
    Entity& entity = sketch.entities.emplace_back();
    for (std::size_t i = 0; i < entity.fields.size(); ++i)
      entity.fields[i] = directory[line + i / 9].substr(i % 9 * 8, 8);
    // The field counts lines from 1. A blank or zero field wraps round to a huge index, for which
    // parameters_in reads no line and returns one empty parameter.
    entity.parameters = parameters_in(data, std::strtoul(entity.fields[first_line].c_str(), nullptr, 10) - 1, 64);
  }
  return sketch;
}

// Text that is too long is cut to its first `width` characters, so no value can push the columns
// out of place.
std::string right_aligned(const std::string& text, std::size_t width) {
  return std::string(width - std::min(width, text.size()), ' ') + text.substr(0, width);
}

// Whole parameters to a line of `width` columns and then `tail`, so that no line breaks a string at a delimiter
// inside it; one too long for a line fills lines of its own.
void append_parameter_lines(const std::vector<std::string>& parameters, std::size_t width, const std::string& tail,
                            std::vector<std::string>& lines) {
  std::string line;
  const auto end_line = [&] {
    line.resize(width, ' ');
    lines.push_back(line + tail);
    line.clear();
  };
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    std::string parameter = parameters[i] + (i + 1 < parameters.size() ? ',' : ';');
    if (line.size() + parameter.size() > width && !line.empty()) end_line();
    // With a width of 64, 150 characters fill two lines and leave 22 on a third, which the next
    // parameter may share.
    for (; parameter.size() > width; parameter.erase(0, width)) {
      line = parameter.substr(0, width);
      end_line();
    }
    line += parameter;
  }
  if (!line.empty()) end_line();
}

std::string lay_out(Sketch sketch) {
  std::vector<std::string> global, directory, data;
  append_parameter_lines(sketch.global, 72, "", global);
  for (Entity& entity : sketch.entities) {
    const std::size_t before = data.size();
    // The tail is the line on which this entity's directory entry will start, counted from 1: 5
    // for the third entity, as each entry takes two lines.
    append_parameter_lines(entity.parameters, 64, right_aligned(std::to_string(directory.size() + 1), 8), data);
    entity.fields[first_line] = std::to_string(before + 1);
    entity.fields[line_count] = std::to_string(data.size() - before);
    for (std::size_t i = 0; i < entity.fields.size(); ++i)
      (i % 9 == 0 ? directory.emplace_back() : directory.back()) += right_aligned(entity.fields[i], 8);
  }

  std::string file, counts;
  const auto append = [&](char letter, const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      file += lines[i] + letter + right_aligned(std::to_string(i + 1), 7) + '\n';
    counts += letter + right_aligned(std::to_string(lines.size()), 7);
  };
  append('S', sketch.start);
  append('G', global);
  append('D', directory);
  append('P', data);
  // Four counts of 8 columns and 40 blanks make the 72 columns that the other lines have.
  append('T', {counts + std::string(40, ' ')});
  return file;
}

constexpr int entity_types[] = {100, 102, 104, 106, 108, 110, 112, 114, 116, 118, 120, 122, 123,
                                124, 126, 128, 130, 140, 141, 142, 143, 144, 186, 190, 192, 194,
                                196, 198, 202, 204, 206, 210, 212, 214, 216, 218, 220, 222, 228,
                                230, 308, 314, 402, 408, 412, 414, 416, 502, 504, 508, 510, 514};
// Values listed twice are drawn twice as often.
constexpr int forms[] = {-1, 0, 0, 1, 1, 2, 3, 4, 7, 9, 11, 12, 13, 14, 15, 20, 31, 40, 63};
constexpr const char* statuses[] = {"00000000", "00000000", "00010000", "00020000", "00030000",
                                    "01000000", "00000100", "00000200", "00010500"};
// Among them are a string that holds the record delimiter, a count of 99 with no text of its own,
// which swallows what follows it, and reals too small or too large for a normal double.
constexpr const char* awkward_numbers[] = {
    "",       "0",      "0",    "1",    "-1",    "2",          "3",           "64",          "1000",
    "65536",  "0.",     "1.",   "-1.",  "0.5",   "6.283185",   "3.141592653", "1E-7",        "1E-12",
    "1E-308", "1E-320", "1E15", "1E50", "1E154", "1E308",      "-1E308",      "1E999",       "1D3",
    "NaN",    "inf",    "1H;",  "99H",  "-",     "2147483647", "-2147483648", "99999999999", "1000000"};

class Mutator {
 public:
  Mutator(Sketch& sketch, unsigned seed) : sketch_(sketch), random_(seed) {}

  // Makes one to three changes. Half of the 14 draws reach the default, a changed parameter. The
  // entity is picked anew each time, as add_copy_of may move the vector's elements.
  void mutate() {
    for (std::size_t changes = 1 + below(3); changes > 0; --changes) {
      Entity& entity = any_of(sketch_.entities);
      switch (below(14)) {
        case 0: flip_option(); break;
        case 12: repeat_entries(entity.parameters); break;
        case 13: refer_to_other_file(entity); break;
        case 11:
          if (!sketch_.global.empty()) change_parameter(sketch_.global);
          break;
        case 1: change_entry(entity); break;
        case 2: change_length(entity.parameters); break;
        case 3: add_copy_of(entity); break;
        default: change_parameter(entity.parameters);
      }
    }
  }

  // The other file's pointers now name whatever stands at their places here.
  void borrow_from(Sketch& other) {
    for (std::size_t count = 1 + below(3); count > 0; --count) add_copy_of(any_of(other.entities));
  }

  // The bound must not be 0. Every choice comes from here, so the same input and seed give the
  // same mutation.
  std::size_t below(std::size_t bound) { return random_() % bound; }

 private:
  template <class Range>
  auto any_of(Range& range) -> decltype(range[0]) {
    return range[below(std::size(range))];
  }

  // Entries start on odd lines. Three entities give 1, 3, 5 or 7, the last pointing just past the
  // end.
  std::string any_pointer() { return std::to_string(2 * below(sketch_.entities.size() + 1) + 1); }

  // Reals keep their significant digits, however small or large.
  static std::string real(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15G", value);
    // A whole number gets a point, so that 3 becomes "3." and still reads as a real; the N spares
    // INF and NAN.
    return std::string(text).find_first_of(".EN") == std::string::npos ? std::string(text) + '.' : text;
  }

  void flip_option() {
    // lay_out puts this line at the head of the file, where copy_fuzzer looks for its switches.
    char& column = sketch_.start.front()[below(kriges::fuzz::option_columns)];
    column = column == '+' ? ' ' : '+';
  }

  void change_entry(Entity& entity) {
    auto& fields = entity.fields;
    switch (below(6)) {
      // The type stands in three places, which change together; the other parameters stay those of
      // the old type.
      case 0: fields[type] = fields[type_again] = entity.parameters[0] = std::to_string(any_of(entity_types)); break;
      case 1: fields[form] = std::to_string(any_of(forms)); break;
      case 2: {
        constexpr Field pointers[] = {structure, line_font, level, view, matrix, label_display};
        fields[any_of(pointers)] = (coin() ? "" : "-") + any_pointer();
        break;
      }
      case 3: fields[colour] = '-' + any_pointer(); break;
      case 4: fields[status] = any_of(statuses); break;
      default: any_of(fields) = any_of(awkward_numbers);
    }
  }

  void change_length(std::vector<std::string>& parameters) {
    // From 1 to the size, so the type number stays and at[-1] exists. At the end an insertion
    // appends and an erasure does nothing.
    const auto at = parameters.begin() + static_cast<std::ptrdiff_t>(1 + below(parameters.size()));
    if (below(2) == 0)
      parameters.insert(at, 1 + below(4), std::string(at[-1]));
    else if (at != parameters.end())
      parameters.erase(at, below(2) == 0 ? at + 1 : parameters.end());
  }

  // A run of a list said again many times over, with the count before it raised to match, as a file does that names
  // one shell, face or member over and over.
  void repeat_entries(std::vector<std::string>& parameters) {
    if (parameters.size() < 3) return;
    // Leaves at least one parameter after the count. With the count at 1, a run of 2 and 3 times,
    // "514,1,7,1" becomes "514,4,7,1,7,1,7,1,7,1".
    const std::size_t count_at = 1 + below(std::min<std::size_t>(parameters.size() - 2, 4));
    const std::size_t first = count_at + 1, run = 1 + below(std::min<std::size_t>(parameters.size() - first, 2));
    const std::size_t times = 1 + below(below(2) == 0 ? 8 : 200);
    const std::vector<std::string> copied(parameters.begin() + static_cast<std::ptrdiff_t>(first),
                                          parameters.begin() + static_cast<std::ptrdiff_t>(first + run));
    for (std::size_t i = 0; i < times; ++i)
      parameters.insert(parameters.begin() + static_cast<std::ptrdiff_t>(first), copied.begin(), copied.end());
    std::string& count = parameters[count_at];
    count = std::to_string(std::strtol(count.c_str(), nullptr, 10) + static_cast<long>(times));
  }

  // Makes the entity a reference to one of the copies of the input that stand beside it.
  void refer_to_other_file(Entity& entity) {
    entity.fields[type] = entity.fields[type_again] = "416";
    entity.fields[form] = "1";
    const std::string name = std::to_string(1 + below(kriges::fuzz::copies_beside)) + ".igs";
    // The string's count is taken from the name: copy 3 gives "5H3.igs".
    entity.parameters = {"416", std::to_string(name.size()) + 'H' + name};
  }

  // Counts, flags and pointers stand near the front of a record, so the front is picked more often.
  void change_parameter(std::vector<std::string>& parameters) {
    const std::size_t reach = below(2) == 0 ? std::min<std::size_t>(parameters.size(), 12) : parameters.size();
    // The first parameter is changed only when it is the sole one, where below(reach - 1) would
    // divide by zero.
    std::string& parameter = parameters[reach == 1 ? 0 : 1 + below(reach - 1)];
    switch (below(6)) {
      case 0: parameter = any_pointer(); break;
      // The remainder is taken first, so that the step of one up or down cannot overflow.
      case 1: parameter = std::to_string(std::strtol(parameter.c_str(), nullptr, 10) % 100000 + 1 - 2 * coin()); break;
      case 2: parameter = any_of(parameters); break;
      case 3: parameter = real(std::strtod(parameter.c_str(), nullptr) * (coin() ? -1 : 1.001)); break;
      default: parameter = any_of(awkward_numbers);
    }
  }

  // Taken by value, since the source may lie in the very vector that emplace_back grows. Half the
  // time the copy replaces an entity, and pointers to that place now reach the copy.
  void add_copy_of(Entity entity) {
    (coin() ? sketch_.entities.emplace_back() : any_of(sketch_.entities)) = std::move(entity);
  }

  int coin() { return static_cast<int>(below(2)); }

  Sketch& sketch_;
  std::minstd_rand random_;
};

// What Mutator relies on when it takes the first start line or picks any entity.
bool is_framed(const Sketch& sketch) { return !sketch.start.empty() && !sketch.entities.empty(); }

// Answers 0, which libFuzzer takes as no mutation, for a file that has outgrown the room for it.
std::size_t deliver(const std::string& file, std::uint8_t* data, std::size_t max_size) {
  if (file.size() > max_size) return 0;
  std::copy(file.begin(), file.end(), data);
  return file.size();
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t max_size,
                                               unsigned seed) {
  Sketch sketch = take_apart(kriges::fuzz::as_text(data, size));
  // Made before the check because the check draws from it; the constructor and below leave the
  // sketch alone.
  Mutator mutator(sketch, seed);
  // Now and then the frame itself, for the scanner's sake.
  if (!is_framed(sketch) || mutator.below(12) == 0) return LLVMFuzzerMutate(data, size, max_size);
  mutator.mutate();
  const std::size_t delivered = deliver(lay_out(std::move(sketch)), data, max_size);
  // deliver writes nothing when it answers 0, so data still holds the original input for the
  // fallback.
  return delivered > 0 ? delivered : LLVMFuzzerMutate(data, size, max_size);
}

extern "C" std::size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* first, std::size_t first_size,
                                                 const std::uint8_t* second, std::size_t second_size, std::uint8_t* out,
                                                 std::size_t max_size, unsigned seed) {
  Sketch sketch = take_apart(kriges::fuzz::as_text(first, first_size));
  Sketch other = take_apart(kriges::fuzz::as_text(second, second_size));
  if (!is_framed(sketch) || !is_framed(other)) return 0;
  Mutator(sketch, seed).borrow_from(other);
  return deliver(lay_out(std::move(sketch)), out, max_size);
}
