// The part of the procedural interface that writes.

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <utility>

#include "api/api_iges.h"
#include "api/opening.h"
#include "api/write_driver.h"
#include "core/diagnostics.h"
#include "core/iges_def.h"
#include "core/message_catalogue.h"
#include "core/options.h"
#include "entities/iges_entity.h"
#include "file/stream_buffer.h"
#include "file/write_state.h"

using namespace kriges;

namespace {

using Entities = KORMDynamicArray<iges_entityHandle>;
using Writer = decltype(&iw_write_file);

// A file that is being written. Unless it is kept, it is removed again, so that no half of a file stays behind.
class OutputFile {
 public:
  // Mode "wb+" empties a file that exists already, so after a failed write its former contents are
  // gone too. If the file cannot be opened, is_removable_ stays false and nothing is removed.
  explicit OutputFile(const char* name) : path_(name), stream_(open_named(name, "wb+")) {
    if (!stream_) return;
    buffer_.serve(stream_.get());
    is_removable_ = path_.IsRegularFile();
  }
  OutputFile(const OutputFile&) = delete;
  ~OutputFile() {
    // Closed before it is removed, since some systems refuse to delete an open file.
    stream_.reset();
    if (is_removable_) path_.RemoveFile();
  }

  std::FILE* stream() const { return stream_.get(); }
  // Some systems report a full disk only when the file is closed.
  bool close_and_keep() {
    // The stream is released first, because fclose ends it even when it fails and the destructor
    // must not close it again. After a failure the file is still marked as removable, so the
    // destructor deletes it.
    if (std::fclose(stream_.release()) != 0) {
      fail_write_on_output_error();
      return false;
    }
    is_removable_ = false;
    return true;
  }

 private:
  KORMFilePath path_;
  // Declared before stream_ and so destroyed after it: the stream must not outlive the buffer that
  // serves it.
  StreamBuffer buffer_;
  korm::OwnedStream stream_;
  bool is_removable_ = false;  // Never a device.
};

int write_to_stream(Writer write, std::FILE* stream, const char* file_name, const Entities& entities, int& written) {
  iges_print_write_options();
  const int result = write(stream, file_name, entities, written);
  // A failure to print the count is swallowed here, so that it does not change the result of the
  // write.
  try_item([&] { igmorv_MesgMgr::PrintMesg(mesg::RootsWritten, written); }, [] {});
  igmorv_MesgMgr::PrintMesg(mesg::Rule);
  return result;
}

// Any result but 0 keeps the file, including the 2 for an empty array, provided that closing it
// succeeds. Otherwise 0 is returned and the destructor of `file` removes what was written.
int write_to_file(Writer write, const char* file_name, const Entities& entities, int& written) {
  written = 0;
  OutputFile file(file_name);
  if (!file.stream()) return 0;
  const int result = write_to_stream(write, file.stream(), file_name, entities, written);
  return result != 0 && file.close_and_keep() ? result : 0;
}

// A last_de of 0 or below first_de means a single entity: (5, 0) and (5, 3) both pick the root at
// 5 and stop there, while (5, 9) picks those from 5 to 9, both included.
Entities select_as_roots(const Entities& roots, int first_de, int last_de) {
  const bool is_range = last_de != 0 && first_de <= last_de;
  Entities selection;
  for (const iges_entityHandle& root : roots) {
    if (root->DE_line() < first_de || root->DE_line() > (is_range ? last_de : first_de)) continue;
    // This changes the entities that `roots` holds as well, since the selection shares them.
    root->set_root(1);
    root->set_iges_status(IGES_INDEPENDENT);
    selection.add(root);
    if (!is_range) break;
  }
  return selection;
}

// Cuts the last four characters without looking at them: "part.igs" and 7 give "part_DE7.igs". The
// minimum keeps the unsigned subtraction from wrapping for a shorter name, which is cut to
// nothing.
std::string dump_name(std::string name, int first_de) {
  constexpr std::size_t extension_length = 4;
  name.resize(name.size() - std::min(name.size(), extension_length));
  return name + "_DE" + std::to_string(first_de) + ".igs";
}

// While one lives, a write for which no unit was chosen labels its numbers with the unit that they were read in.
class DefaultWriteUnit {
 public:
  explicit DefaultWriteUnit(const KORMIgesHeaderInfo& header) {
    if (chosen_ != IGES_Def::UnitUnspecified) return;
    // A unit given by name has to be turned into its code first, as the write option holds a code.
    const bool is_named = header.GetUnitId() == IGES_Def::UnitByName;
    iges_options::iw_write_unit = is_named ? iges_unit_code_from_name(header.GetUnitString()) : header.GetUnitId();
  }
  DefaultWriteUnit(const DefaultWriteUnit&) = delete;
  ~DefaultWriteUnit() { iges_options::iw_write_unit = chosen_; }

 private:
  // Initialised before the constructor's body runs, so it holds the caller's choice, which the
  // destructor puts back.
  int chosen_ = iges_options::iw_write_unit;
};

std::string with_seven_decimals(double value) {
  // Room for the longest double: a sign, 309 digits, the point and 7 decimals make 318 characters.
  // A value of 0.001 gives "0.0010000".
  std::array<char, 320> text;
  return {text.data(), std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 7).ptr};
}

}  // namespace

int api_iges_write(const char* file_name, const Entities& entities, int& written, int) {
  return write_to_file(iw_write_file, file_name, entities, written);
}

// The stream is the caller's, so nothing is closed or removed here, even after a failure.
int api_iges_write(std::FILE* stream, const char* file_name, const Entities& entities, int& written, int) {
  written = 0;
  return is_given(stream) ? write_to_stream(iw_write_file, stream, file_name, entities, written) : 0;
}

int api_iges_dump_entity(const char* file_name, const Entities& entities, int& written, int) {
  return write_to_file(iw_dump_file, file_name, entities, written);
}

bool api_iges_dump(const char* file_name, int first_de, int last_de) {
  if (!file_name || first_de < 1) return false;
  KORMIgesHeaderInfo header;
  Entities roots;
  bool is_read = false;
  try_item(
      [&] {
        // Set only when both steps have returned, so it stays false if one of them throws.
        is_read = api_iges_read_header(file_name, &header) == scan_ok && api_iges_read(file_name, roots) == scan_ok;
      },
      [] { set_file_error("the file cannot be read"); });
  if (!is_read) return false;

  const Entities selection = select_as_roots(roots, first_de, last_de);
  // Finding nothing in the range counts as success: no file is made and the global header is not
  // changed.
  if (selection.empty()) return true;
  // Stays in force after the dump and so affects later writes, whereas the write unit is put back
  // on return.
  global_header = header;
  const DefaultWriteUnit unit(header);
  int written = 0;
  return api_iges_dump_entity(dump_name(file_name, first_de).c_str(), selection, written) == 1;
}

void iges_print_write_options() {
  using options = iges_options;
  using std::to_string;
  // A label takes 25 characters, which leaves 54 for its value; the digits of a huge tolerance are
  // cut there.
  constexpr std::size_t longest_line = 79;
  const std::string lines[] = {
      "\n----------------------------IGES WRITE OPTIONS-------------------------------\n",
      "Write Unit ID           :" + to_string(options::iw_write_unit),
      "EndOFLine Char Len      :" + to_string(options::iw_EndLineChar_Len),
      "WriteSurf  As NURBs     :" + to_string(options::iw_Surf_as_NURBs),
      "WriteCurve As NURBs     :" + to_string(options::iw_Curve_as_NURBs),
      "Write Solids As MSBOs   :" + to_string(options::iw_Solid_as_Solid),
      "Write Solids As Sheets  :" + to_string(options::iw_Solid_as_Faces),
      "Write Solids As Wires   :" + to_string(options::iw_Solid_as_Wires),
      "Write Sheets As 144     :" + to_string(options::iw_Sheet_as_144),
      "Write Sheets As 143     :" + to_string(options::iw_Sheet_as_143),
      "Transfer Attributes     :" + to_string(options::iw_attrib_transfer),
      "Jama Flavor             :" + to_string(options::iw_write_for_JAMA),
      "AutoCad Flavor          :" + to_string(options::iw_write_for_AutoCAD),
      "Wire As Copious         :" + to_string(options::iw_wire_as_copious),
      "Write Tolerance(mm)     :" + with_seven_decimals(options::iw_tol_in_mm),
      "Write MSBO as Param     :" + to_string(options::iw_MSBO_param),
  };
  for (const std::string& line : lines) igmorv_MesgMgr::PrintMesg(mesg::Text, line.substr(0, longest_line).c_str());
}
