#include "korm/base/date.h"

KORIResult KORMDate::GetMonthStr(int month, KORMString& text) {
  constexpr const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (month < 1 || month > 12) return KORIResult::Failure;
  text = names[month - 1];
  return KORIResult::Ok;
}

KORIResult KORMDate::FormatDate(const KORMString& month, const KORMString& day, const KORMString& year,
                                KORMString& date) {
  date = month + " " + day + ", " + year;
  return KORIResult::Ok;
}
