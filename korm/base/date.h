#pragma once

#include "korm/base/export.h"
#include "korm/base/result.h"
#include "korm/base/text.h"

struct KORM_API KORMDate {
  // "Jan" for 1 to "Dec" for 12; fails for any other number.
  static KORIResult GetMonthStr(int month, KORMString& text);
  // "Dec 26, 2026".
  static KORIResult FormatDate(const KORMString& month, const KORMString& day, const KORMString& year,
                               KORMString& date);
};
