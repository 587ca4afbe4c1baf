// The procedural interface: read a file, write what was read, and check the topology of a body of each root.

#include "api/api_iges.h"
#include "core/options.h"
#include "entities/iges_entity.h"
#include "fuzz/support/target.h"
#include "tests/support/iges_fixture.h"

// Takes the same bytes twice: the leading ones set option switches, and the whole input is then
// read as a file. Only a read that answers 1 goes on to the writer, whose output is discarded, and
// to the topology check.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kriges;
  const std::string_view input = fuzz::as_text(data, size);
  // Declared before files and roots, so it is destroyed after them.
  const fuzz::LoadedPlugin plugin;

  int* const switches[] = {&iges_options::ir_read_HiddenEnt,   &iges_options::ir_read_Dimension,
                           &iges_options::ir_copious_to_many,  &iges_options::ir_copious_to_str,
                           &iges_options::ir_read_for_AutoCAD, &iges_options::ir_treat_GroupEntAsSubfig,
                           &iges_options::iw_write_for_JAMA,   &iges_options::iw_write_for_AutoCAD};
  // A '+' turns a switch on and any other byte turns it off; a 3-byte input sets only the first
  // three.
  for (std::size_t i = 0; i < std::size(switches) && i < size; ++i) *switches[i] = input[i] == '+';

  const fuzz::InputFiles files(input);
  test::Entities roots;
  KORMIgesHeaderInfo header;
  if (api_iges_read(files.path(), roots, &header) != 1) return 0;
  int written = 0;
  api_iges_write("/dev/null", roots, written);
  fuzz::expect_sound_topology(roots);
  return 0;
}
