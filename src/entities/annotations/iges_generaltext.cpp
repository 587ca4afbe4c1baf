/*
 * Builds, copies and compares the strings of a general note; each block owns its text, so copying
 * duplicates the characters.
 */
#include "entities/annotations/iges_generaltext.h"

#include <cstring>

#include "core/texts.h"
#include "entities/curves/points.h"

iges_generaltext::iges_generaltext(int character_count, double box_width, double box_height, int font_code,
                                   double slant_angle, double rotation_angle, int mirror_flag, int vertical_flag,
                                   const iges_genpoint3& start, char* text)
    : character_count_(character_count),
      layout_{box_width, box_height, font_code, slant_angle, rotation_angle, mirror_flag, vertical_flag},
      start_(start),
      text_(text) {}

// The base is default-constructed, so the reference count of the source is not carried over.
iges_generaltext::iges_generaltext(const iges_generaltext& other) : KORMReferenceCount() { *this = other; }

iges_generaltext& iges_generaltext::operator=(const iges_generaltext& other) {
  if (this == &other) return *this;
  text_.reset(kriges::copy_for_caller(other.getText()));
  // Without a text there is nothing to measure, and the source's count is kept.
  character_count_ = text_ ? static_cast<int>(std::strlen(getText())) : other.character_count_;
  layout_ = other.layout_;
  start_ = other.start_;
  return *this;
}

// A copy with a text has its own buffer and so differs from its source; blocks without text can be
// equal.
bool iges_generaltext::operator==(const iges_generaltext& other) const {
  return character_count_ == other.character_count_ && layout_ == other.layout_ &&
         kriges::coordinates(start_) == kriges::coordinates(other.start_) && text_ == other.text_;
}
