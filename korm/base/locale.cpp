#include "korm/base/locale.h"

#include <clocale>

KORMLocalNumericLocaleOverride::KORMLocalNumericLocaleOverride() : previous_(std::setlocale(LC_NUMERIC, nullptr)) {
  std::setlocale(LC_NUMERIC, "C");
}

KORMLocalNumericLocaleOverride::~KORMLocalNumericLocaleOverride() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
