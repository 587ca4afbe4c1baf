#pragma once

#include <string>

#include "korm/base/export.h"

// While one lives, the C runtime reads and prints numbers with a decimal point.
class KORM_API KORMLocalNumericLocaleOverride {
 public:
  KORMLocalNumericLocaleOverride();
  KORMLocalNumericLocaleOverride(const KORMLocalNumericLocaleOverride&) = delete;
  KORMLocalNumericLocaleOverride& operator=(const KORMLocalNumericLocaleOverride&) = delete;
  ~KORMLocalNumericLocaleOverride();

 private:
  std::string previous_;
};
