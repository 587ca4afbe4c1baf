#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/export.h"
#include "core/limits.h"
#include "file/budget.h"
#include "file/directory_entry.h"
#include "file/file_reader.h"
#include "file/iges_scan_info.h"
#include "korm/base/array.h"
#include "korm/base/file.h"
#include "korm/base/handle.h"

class KORMIgesHeaderInfo;
class iges_base_entity;
class iges_entity;
class iges_scan;
using iges_base_entityHandle = Handle<iges_base_entity>;
using iges_entityHandle = Handle<iges_entity>;
using iges_scanHandle = Handle<iges_scan>;

// Holds the entity read for one Directory Entry, so that all who point at it share one object.
class iges_de_slot {
 public:
  iges_de_slot() = default;
  explicit iges_de_slot(iges_entityHandle entity) : entity_(std::move(entity)) {}

  void set_entity(iges_entityHandle entity) { entity_ = std::move(entity); }
  const iges_entityHandle& entity() const { return entity_; }

 private:
  iges_entityHandle entity_;
};

namespace kriges {

class ParameterSection;

enum Section { start_section, global_section, directory_section, parameter_section };

// What the scanning functions answer.
enum ScanStatus { scan_failed = 0, scan_ok = 1, scan_binary_file = 6, scan_compressed_file = 7 };

// A Directory Entry and how far its reading has come.
struct ScannedEntry : DirectoryEntry {
  bool is_read : 1 = false;
  bool is_being_read : 1 = false;
  bool has_failed : 1 = false;
  // What the census makes of the status field, kept so that a census taken again need not read the entry.
  bool is_hidden : 1 = false;
  bool is_root : 1 = false;
  bool is_independent : 1 = false;
  // Named by an entity that is no group, so part of it when the file makes it dependent.
  bool is_part : 1 = false;
  // A curve that a face the read admitted has built into coedges, and one that the build being counted has met.
  bool is_built : 1 = false;
  bool is_met : 1 = false;
  std::uint16_t height = 0;  // The longest chain of references that starts here, once the entity is read.
};

// A file that external references have named in a read, and what its reading took of the read's budgets, which each
// reference that names it again takes once more.
struct ReadFile {
  KORMDynamicArray<iges_entityHandle> roots;
  std::int64_t parameter_lines = 0;
  std::int64_t curve_bulk = 0;
  std::int64_t faces = 0;
  std::int64_t coedges = 0;  // all that its faces built, each of which a reference that names it again builds anew
  std::int64_t evaluations = 0;
  int entity_count = 0;
  long line_count = 0;
};

// How much a read, with every file that it refers to, has made of what can outgrow its files. The scanners of all
// those files share the one of the first.
struct Expansions {
  int array_positions = 0;
  int external_reads = 0;
  Budget parameter_lines{limits::parameter_lines_read};
  Budget curve_bulk{static_cast<std::int64_t>(limits::curve_bulk_read)};
  // What the faces of the read build. The coedges of a curve that no face has built yet are the file's own, which its
  // size bounds: those that the budget takes are those built again; all count towards `coedges_built`.
  Budget faces;
  Budget coedges;
  Budget evaluations{limits::evaluations_read};
  std::int64_t coedges_built = 0;
  std::map<std::string, ReadFile> files;  // by canonical path
};

// Marks an entry as being read while it lives, which is how cycles and runaway nesting are found.
class ReadingScope {
 public:
  ReadingScope(iges_scan& scan, int de);
  ReadingScope(const ReadingScope&) = delete;
  ReadingScope& operator=(const ReadingScope&) = delete;
  ~ReadingScope();

 private:
  iges_scan& scan_;
  ScannedEntry& entry_;
  ScannedEntry* outer_reader_;
  int outer_height_;
};

// While it lives, what is read is neither marked as read nor cached.
class TracelessReading {
 public:
  explicit TracelessReading(iges_scan& scan);
  TracelessReading(const TracelessReading&) = delete;
  TracelessReading& operator=(const TracelessReading&) = delete;
  ~TracelessReading();

 private:
  iges_scan& scan_;
  bool was_traceless_;
};

// While it lives, external references are not followed: what is read is read only for what it names in this file.
class ReadingWithinTheFile {
 public:
  explicit ReadingWithinTheFile(iges_scan& scan);
  ReadingWithinTheFile(const ReadingWithinTheFile&) = delete;
  ReadingWithinTheFile& operator=(const ReadingWithinTheFile&) = delete;
  ~ReadingWithinTheFile();

 private:
  iges_scan& scan_;
  bool was_within_;
};

}  // namespace kriges

// Learns the shape of one open file and then serves everything that reads entities from it. The stream stays the
// caller's, and must stay open while entities are read.
class KRIGES_API iges_scan : public KORMReferenceCount {
 public:
  explicit iges_scan(std::FILE* stream = nullptr);
  iges_scan(const iges_scan&) = delete;
  // Takes the stream and the file's measures; neither the path nor the tables.
  iges_scan& operator=(const iges_scan& other);
  ~iges_scan() override;

  void set_filename(std::FILE* stream);
  // For a stream that is about to be closed.
  void forget_stream() { stream_ = nullptr; }
  void SetPath(const KORMFilePath& path) { path_ = path; }
  const KORMFilePath& GetPath() const { return path_; }

  // These three answer a kriges::ScanStatus. `root_count` is added to.
  int check_and_scan_file(iges_scan_infoHandle& list, int& root_count, KORMIgesHeaderInfo* header = nullptr);
  int file_check();
  int read_header(KORMIgesHeaderInfo& header);
  iges_scan_infoHandle scan_file(int& root_count);
  // Has the next census take the entries from this one rather than read them again, provided that the file it is
  // given then has not been written since and its sections have kept their lengths. The stream is forgotten until
  // the next is set.
  void keep_entries_for_next_census();

  // Joins the 72 data columns of `count` lines of a section, from its line `first` (1-based). Always answers 0.
  int ir_get_lines(int section, int first, int count, std::string& text);
  // The same into a caller's buffer, which has room for 72 characters a line and the terminating 0.
  int ir_get_lines(int section, int first, int count, char* text);

  int eol_char_len() const { return shape_.eol_length; }
  int file_line_count() const { return shape_.total_lines; }
  int section_line_count(int section) const { return shape_.section_lines.at(section); }
  int get_no_of_entities() const { return shape_.entity_count; }
  std::FILE* iges_file_ptr() const { return stream_; }
  char param_delimitor() const { return shape_.parameter_delimiter; }
  char record_delimitor() const { return shape_.record_delimiter; }
  bool isValid() const;

  bool IsValidDE(int de) const { return de > 0 && de % 2 == 1 && index_of(de) < entries_.size(); }
  iges_entityHandle IsAlreadyRead(int de) const {
    return IsValidDE(de) && !slots_.empty() ? slots_[index_of(de)].entity() : iges_entityHandle();
  }
  // Neither does anything for a pointer that is not valid.
  void mark_read(int de) {
    if (IsValidDE(de) && !is_traceless_) entry(de).is_read = true;
  }
  void store(int de, iges_entityHandle entity);

  // `de` must be valid.
  kriges::ScannedEntry& entry(int de) { return entries_[index_of(de)]; }
  const kriges::ScannedEntry& entry(int de) const { return entries_[index_of(de)]; }

  // Whether the external references that are met are read, which reads the files that they name.
  bool follows_external_references() const { return !is_within_the_file_; }

  // Whether the entity now being read may refer to `de`: the pointer is valid, closes no cycle and nests no deeper
  // than the limit. The reference then counts towards the referrer's own height, and makes `de` a part of it unless
  // the referrer is a group.
  bool admit_reference(int de);
  // Whether the curve now being read may expand to `bulk`, which then counts towards the whole read's limit.
  bool admit_curve_bulk(std::size_t bulk);
  // The budgets of what faces build, which this file's entities add to the first time it is asked for them.
  kriges::Expansions& build_budgets();
  // Whether a face that the read admitted has built the curve at `de` into coedges; the mark is kept as `mark_read`'s.
  bool is_built(int de) const { return IsValidDE(de) && entry(de).is_built; }
  void mark_built(int de) {
    if (IsValidDE(de) && !is_traceless_) entry(de).is_built = true;
  }
  // Whether the members of a group, with those of the groups inside it, may be counted once more towards the file's
  // limit: each group that names a group is given a copy of it of its own.
  bool admit_copied_members(std::int64_t count);

  // Matrices and colours that were asked for more than once, by pointer. Callers are given copies.
  std::unordered_map<int, iges_base_entityHandle>& value_cache() { return values_; }
  // The composite curves that copious data has been turned into, by pointer, made of lines or of splines. The slot
  // of the entry keeps the copious data itself.
  std::unordered_map<int, iges_entityHandle>& copious_conversions(bool to_lines) {
    return to_lines ? copious_as_lines_ : copious_as_splines_;
  }
  kriges::ParameterSection& parameter_section();
  // Those of the whole read: this file's own, unless it has joined the read of a file that refers to it.
  kriges::Expansions& expansions() { return *expansions_; }
  void join_read(kriges::Expansions& whole) { expansions_ = &whole; }
  // Frees the directory, the cached entities, the Parameter Data and the roots kept of the files referred to.
  void release_tables();
  // Whether the whole file is being read, which tells only once it is done which members of composites other entities
  // share; what a host fetches on its own is settled as it is read.
  bool reads_whole_file() const { return reads_whole_file_; }
  void set_reads_whole_file() { reads_whole_file_ = true; }

  // The steps of the census.
  // Keeps the entries, and reads none, when they are known.
  void init_iges_ent_count(bool entries_known = false);
  void increment_id_count(int type);
  void add_ent_trait(int type, bool hidden, bool root, bool masked);
  // Makes the entry of the Directory Entry on the section's line `line_index` (from 0) one of `type`, not yet read, and
  // answers it; null beyond the section's entities.
  kriges::ScannedEntry* fillIgesEntList(int type, int line_index);
  static bool ishidden(std::string_view status);
  static bool isRoot(std::string_view status);
  static bool ismasked(int type, int index);
  iges_scan_infoHandle make_scan_list() const;

  // The text after the Global parameter that starts `text`; nothing when no parameter follows it.
  std::optional<std::string_view> next_glob_arg(std::string_view text) const;
  // Global parameter `number` (from 3); nothing when it is empty or absent.
  std::optional<std::string_view> ir_get_GLOB_parameter(int number, std::string_view global_text) const;
  // The Global text after its first two parameters.
  std::string_view ignoreDelimitors(std::string_view global_text) const;

 private:
  friend class kriges::ReadingScope;
  friend class kriges::TracelessReading;
  friend class kriges::ReadingWithinTheFile;

  struct Shape {
    int eol_length = 0;
    char parameter_delimiter = ',';
    char record_delimiter = ';';
    int total_lines = 0;
    std::array<int, 4> section_lines{};
    int entity_count = 0;
  };

  struct TypeCounts {
    int count = 0;
    int hidden = 0;
    int roots = 0;
    int masked = 0;
  };

  static std::size_t index_of(int de) { return static_cast<std::size_t>(de) / 2; }
  std::int64_t offset_of(int section) const;
  TypeCounts* counts_of(int type);
  void count_entry(const kriges::ScannedEntry& entry, int index, int& root_count);
  bool has_kept_census() const;
  bool find_delimiters(std::string_view global_text);

  std::FILE* stream_;
  KORMFilePath path_;
  Shape shape_;
  std::array<TypeCounts, 500> type_counts_{};
  std::vector<kriges::ScannedEntry> entries_;
  std::vector<iges_de_slot> slots_;
  std::unordered_map<int, iges_base_entityHandle> values_;
  std::unordered_map<int, iges_entityHandle> copious_as_lines_;
  std::unordered_map<int, iges_entityHandle> copious_as_splines_;
  std::unique_ptr<kriges::ParameterSection> parameters_;
  kriges::Expansions own_expansions_;
  kriges::Expansions* expansions_ = &own_expansions_;
  bool has_added_curve_bulk_ = false;  // to what the whole read allows
  bool has_added_build_allowance_ = false;
  std::int64_t copied_members_ = 0;
  int depth_ = 0;                           // How many entities are being read, one inside the other.
  kriges::ScannedEntry* reader_ = nullptr;  // The innermost of them.
  int deepest_height_ = 0;                  // The greatest height among what the innermost of them has referred to.
  bool is_traceless_ = false;
  bool is_within_the_file_ = false;
  bool reads_whole_file_ = false;
  // The file whose entries the next census is to take.
  struct KeptCensus {
    Shape shape;
    kriges::FileStamp stamp;
  };
  std::optional<KeptCensus> kept_census_;
};
