#pragma once

#include <cstdio>
#include <string>

#include "core/export.h"
#include "korm/base/handle.h"

class iges_scan_info;
using iges_scan_infoHandle = Handle<iges_scan_info>;

// The census of one entity type. A file's records form a list in ascending order of type.
class KRIGES_API iges_scan_info : public KORMReferenceCount {
 public:
  iges_scan_info() = default;
  iges_scan_info(int type, int count, int hidden, int roots, int masked);
  // A record made this way knows nothing of dimensions and calls notes and leaders unsupported.
  iges_scan_info(int type, int count, int hidden, int roots, int masked, iges_scan_infoHandle next);

  int iges_id() const { return type_; }
  bool supported() const { return supported_; }
  const char* name() const { return name_; }
  int count() const { return count_; }
  int hidden() const { return hidden_; }
  int roots() const { return roots_; }
  int masked() const { return masked_; }
  iges_scan_infoHandle next_info() const { return next_; }
  void set_next(iges_scan_infoHandle next) { next_ = std::move(next); }

 private:
  int type_ = -1;
  bool supported_ = false;
  const char* name_ = "";
  int count_ = -1;
  int hidden_ = -1;
  int roots_ = -1;
  int masked_ = -1;
  iges_scan_infoHandle next_;
};

KRIGES_API void free_scan_list(iges_scan_infoHandle& list);
