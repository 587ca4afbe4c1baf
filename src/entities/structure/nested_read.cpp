#include "entities/structure/nested_read.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "core/diagnostics.h"
#include "core/limits.h"
#include "core/options.h"
#include "entities/seams.h"

namespace kriges {
namespace {

// A file whose reading waits for one that it refers to. Those now waiting form a chain on the stack.
class WaitingRead {
 public:
  explicit WaitingRead(const iges_scan& scan) : outer_(innermost_), depth_(outer_ ? outer_->depth_ + 1 : 1) {
    if (scan.GetPath().IsValid()) path_ = scan.GetPath().GetCanonicalPath();
    innermost_ = this;
  }
  WaitingRead(const WaitingRead&) = delete;
  WaitingRead& operator=(const WaitingRead&) = delete;
  ~WaitingRead() { innermost_ = outer_; }

  std::size_t depth() const { return depth_; }

  bool chain_holds(const KORMFilePath& canonical_path) const {
    return path_ == canonical_path || (outer_ && outer_->chain_holds(canonical_path));
  }

 private:
  static inline const WaitingRead* innermost_ = nullptr;

  KORMFilePath path_;
  const WaitingRead* outer_;
  std::size_t depth_;
};

// Reads a file for the first time in this read, and keeps its roots and what it took for those who name it again.
const ReadFile& read_first_time(const KORMFilePath& path, const std::string& key, Expansions& whole) {
  ReadFile file;
  const std::int64_t lines = whole.parameter_lines.taken, bulk = whole.curve_bulk.taken;
  const std::int64_t faces = whole.faces.taken, coedges = whole.coedges_built, evaluations = whole.evaluations.taken;
  ++whole.external_reads;
  read_referenced_file(path, file.roots, whole);
  file.parameter_lines = whole.parameter_lines.taken - lines;
  file.curve_bulk = whole.curve_bulk.taken - bulk;
  file.faces = whole.faces.taken - faces;
  file.coedges = whole.coedges_built - coedges;
  file.evaluations = whole.evaluations.taken - evaluations;
  file.entity_count = iges_options::ir_total_entcount;
  file.line_count = iges_options::ir_no_lines;
  return whole.files[key] = std::move(file);
}

// A file named again costs the read what reading it again would, and leaves the counters of the read as that would.
// Its faces are built again, each of their coedges from curves that have been built before.
bool is_served_again(const ReadFile& file, Expansions& whole) {
  if (!whole.parameter_lines.admits(file.parameter_lines) || !whole.curve_bulk.admits(file.curve_bulk) ||
      !whole.faces.admits(file.faces) || !whole.coedges.admits(file.coedges) ||
      !whole.evaluations.admits(file.evaluations))
    return false;
  whole.parameter_lines.taken += file.parameter_lines;
  whole.curve_bulk.taken += file.curve_bulk;
  whole.faces.taken += file.faces;
  whole.coedges.taken += file.coedges;
  whole.coedges_built += file.coedges;
  whole.evaluations.taken += file.evaluations;
  iges_options::ir_total_entcount = file.entity_count;
  iges_options::ir_no_lines = file.line_count;
  return true;
}

}  // namespace

KORMDynamicArray<iges_entityHandle> read_nested(const KORMFilePath& path, iges_scan& scan) {
  const WaitingRead waiting(scan);
  if (!path.IsRegularFile()) return {};
  const KORMFilePath canonical = path.GetCanonicalPath();
  if (waiting.chain_holds(canonical)) return {};

  Expansions& whole = scan.expansions();
  const std::string& key = canonical.GetNarrowPath();
  if (const auto known = whole.files.find(key); known != whole.files.end()) {
    if (is_served_again(known->second, whole)) return known->second.roots;
    log_line("External references take the read past its bounds. Ignoring ", path.GetNarrowPath());
    return {};
  }
  if (waiting.depth() >= limits::external_reference_depth || whole.external_reads >= limits::external_reads) {
    log_line("Too many nested external references. Ignoring ", path.GetNarrowPath());
    return {};
  }
  return read_first_time(path, key, whole).roots;
}

}  // namespace kriges
