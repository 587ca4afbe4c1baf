// The least that any reader must do: load a file and convert every number of its Parameter Data. Every speed of the
// translator is stated as a ratio to this program's.

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

namespace {

constexpr std::size_t parameter_columns = 64;
constexpr std::size_t letter_column = 72;

struct Tally {
  std::size_t numbers = 0;
  double sum = 0;
};

void convert_numbers(const char* next, const char* end, Tally& tally) {
  while (next < end) {
    double value = 0;
    if (*next == ' ' || *next == ',') {
      ++next;
    } else if (*next == ';') {
      return;
    } else if (const auto [after, error] = std::from_chars(next, end, value); error == std::errc()) {
      ++tally.numbers;
      tally.sum += value;
      next = after;
    } else {
      ++next;
    }
  }
}

Tally convert_parameter_data(std::string_view text) {
  Tally tally;
  const std::size_t first_line_end = text.find('\n');
  const std::size_t stride = first_line_end == text.npos ? 80 : first_line_end + 1;
  for (std::size_t line = 0; line + letter_column < text.size(); line += stride)
    if (text[line + letter_column] == 'P') convert_numbers(&text[line], &text[line + parameter_columns], tally);
  return tally;
}

}  // namespace

int main(int argc, char** argv) {
  std::FILE* stream = argc == 2 ? std::fopen(argv[1], "rb") : nullptr;
  if (!stream) {
    std::fputs("usage: baseline FILE\n", stderr);
    return 2;
  }
  const std::size_t size = std::filesystem::file_size(argv[1]);
  const auto bytes = std::make_unique_for_overwrite<char[]>(size);
  const Tally tally = convert_parameter_data({bytes.get(), std::fread(bytes.get(), 1, size, stream)});
  std::fclose(stream);
  std::printf("%zu numbers, sum %g\n", tally.numbers, tally.sum);
}
