#include "entities/structure/nested_read.h"

#include <cstddef>

#include "core/diagnostics.h"
#include "core/limits.h"
#include "entities/seams.h"

namespace kriges {
namespace {

// A file whose reading waits for one that it refers to. Those now waiting form a chain on the stack.
class WaitingRead {
 public:
  explicit WaitingRead(iges_scan& scan) : scan_(scan), outer_(innermost_), depth_(outer_ ? outer_->depth_ + 1 : 1) {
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

  static iges_scan& outermost_scan(iges_scan& current) {
    iges_scan* scan = &current;
    for (const WaitingRead* read = innermost_; read; read = read->outer_) scan = &read->scan_;
    return *scan;
  }

 private:
  static inline const WaitingRead* innermost_ = nullptr;

  iges_scan& scan_;
  KORMFilePath path_;
  const WaitingRead* outer_;
  std::size_t depth_;
};

}  // namespace

Expansions& expansions_of_whole_read(iges_scan& scan) { return WaitingRead::outermost_scan(scan).expansions(); }

KORMDynamicArray<iges_entityHandle> read_nested(const KORMFilePath& path, iges_scan& scan) {
  const WaitingRead waiting(scan);
  if (!path.IsRegularFile() || waiting.chain_holds(path.GetCanonicalPath())) return {};

  int& reads = expansions_of_whole_read(scan).external_reads;
  if (waiting.depth() >= limits::external_reference_depth || reads >= limits::external_reads) {
    log_line("Too many nested external references. Ignoring ", path.GetNarrowPath());
    return {};
  }
  ++reads;
  KORMDynamicArray<iges_entityHandle> roots;
  read_referenced_file(path, roots);
  return roots;
}

}  // namespace kriges
