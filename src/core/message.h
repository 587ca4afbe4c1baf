#pragma once

#include <utility>

#include "korm/base/text.h"

// A numbered message. In a table its text is a printf format; once printed, the finished text.
struct igmorvMesg {
  enum Type : int { Fatal = -1, Error = 0, Warning = 1, Informative = 2 };

  igmorvMesg() = default;
  igmorvMesg(int type, int id, Gk_String text, int count) : type(type), id(id), count(count), text(std::move(text)) {}
  igmorvMesg(int type, int id, const char* text, int count)
      : igmorvMesg(type, id, Gk_String(text ? text : ""), count) {}

  bool operator==(const igmorvMesg& other) const { return id == other.id; }
  bool operator==(int other_id) const { return id == other_id; }

  int type = Informative;
  int id = 0;
  int count = 1;
  Gk_String text = "Uninitialized message";
};

using IGMORV_Callback = int (*)(const igmorvMesg&);

struct IGMORV_CallbackStr {
  IGMORV_Callback callback = nullptr;
};
