#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "entities/handles.h"
#include "file/header_info.h"
#include "file/iges_scan.h"
#include "korm/base/array.h"
#include "korm/base/file.h"

// Builds small IGES files, reads them, and takes written ones apart, so that a test shows only its entities.
namespace kriges::test {

using Entities = KORMDynamicArray<iges_entityHandle>;

// Status numbers.
inline constexpr const char* independent = "00000000";
inline constexpr const char* dependent = "00010000";
inline constexpr const char* blanked = "01000000";
inline constexpr const char* parametric = "00010500";

// The fields of a Directory Entry that are not worked out from the parameters.
struct Entry {
  int form = 0;
  int xform = 0;
  int color = 0;
  int level = 0;
  int line_font = 0;
  int line_weight = 0;
  std::string status = independent;
  std::string label;
  int line_count_error = 0;  // Added to the true number of Parameter Data lines.
};

// `text` as a Hollerith string.
std::string hollerith(std::string_view text);

// A file under construction, in millimetres. Entities get the pointers 1, 3, 5, ... in the order they are added.
class IgesFile {
 public:
  // Each answers the new entity's pointer. `record` is "110,0,0,0,1,2,3"; its ";" may be left out, and a line feed in
  // it starts a new line of the file.
  int add(std::string record, Entry entry = {});
  int add(int type, const std::vector<double>& parameters, Entry entry = {});
  // A matrix that translates.
  int add_translation(double x, double y, double z);
  int next_de() const { return 2 * static_cast<int>(entities_.size()) + 1; }

  std::string text() const;
  int line_count() const { return static_cast<int>(text().size() / (80 + end_of_line.size())); }

  std::string start = "A test file";
  std::map<int, std::string> global;  // Replaces Global parameters, by number, with the text as it stands.
  std::string end_of_line = "\n";

 private:
  std::vector<std::pair<std::string, Entry>> entities_;
};

// A file on disk for as long as the object lives.
class TempFile {
 public:
  explicit TempFile(std::string_view text = {});
  explicit TempFile(const IgesFile& file) : TempFile(file.text()) {}

  const KORMFilePath& path() const { return file_.GetPath(); }
  const char* name() const { return path().GetNarrowPath().c_str(); }
  // What it holds now.
  std::string text() const;

 private:
  KORMTemporaryFile file_;
};

// An open, scanned file, for tests that construct or fetch entities themselves.
class ScannedFile {
 public:
  explicit ScannedFile(std::string_view text);
  explicit ScannedFile(const IgesFile& file) : ScannedFile(file.text()) {}

  template <class T>
  Handle<T> read(int de) {
    return make_handle<T>(de, scan);
  }

 private:
  TempFile file_;
  korm::OwnedStream stream_;

 public:
  iges_scan scan;
  KORMIgesHeaderInfo header;
  iges_scan_infoHandle census;
  int root_count = 0;
  int status = 0;
};

// The roots that api_iges_read gives. Throws when the read fails.
Entities read_roots(std::string_view text);
inline Entities read_roots(const IgesFile& file) { return read_roots(file.text()); }

// The file that api_iges_write makes; empty when the write fails. Only roots and top-level types are written.
std::string write_text(const Entities& entities);

// One entity of a written file.
struct WrittenEntity : Entry {
  int de = 0;
  int type = 0;
  std::string record;  // "110,0.,0.,0.,1.,2.,3.;"
};

std::vector<WrittenEntity> parse_entities(std::string_view text);
// The parameters of a written record after its type, and the type first, as numbers; pointers among them.
std::vector<double> numbers_of(const std::string& record);
inline std::vector<double> numbers_of(const WrittenEntity& entity) { return numbers_of(entity.record); }
inline std::vector<WrittenEntity> write_entities(const Entities& entities) {
  return parse_entities(write_text(entities));
}
// The records alone, in the order of the file.
std::vector<std::string> write_records(const Entities& entities);

}  // namespace kriges::test
