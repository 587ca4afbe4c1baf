#pragma once

#include <memory>

#include "entities/values/iges_genpoint.h"

namespace kriges {

// How one string of a note is set. Angles are in radians.
struct TextLayout {
  double box_width = 0;
  double box_height = 0;
  int font_code = 1;  // A negative one is the negated pointer of a font definition.
  double slant_angle = 0;
  double rotation_angle = 0;
  int mirror_flag = 0;  // 1 about the perpendicular of the base line, 2 about the base line.
  int vertical_flag = 0;

  bool operator==(const TextLayout&) const = default;
};

}  // namespace kriges

// One string of a general note, in its box.
class KRIGES_API iges_generaltext : public KORMReferenceCount {
 public:
  iges_generaltext() = default;
  // Takes over `text`, which is null or comes from new[].
  iges_generaltext(int character_count, double box_width, double box_height, int font_code, double slant_angle,
                   double rotation_angle, int mirror_flag, int vertical_flag, const iges_genpoint3& start, char* text);
  // The count of a copy that has a text is that text's length.
  iges_generaltext(const iges_generaltext& other);
  iges_generaltext& operator=(const iges_generaltext& other);

  // Texts compare by identity.
  bool operator==(const iges_generaltext& other) const;

  int getNumChar() const { return character_count_; }
  double getBoxWidth() const { return layout_.box_width; }
  double getBoxHeight() const { return layout_.box_height; }
  int getFontCode() const { return layout_.font_code; }
  double getSlantAngle() const { return layout_.slant_angle; }
  double getRotAngle() const { return layout_.rotation_angle; }
  int getMirrorFlag() const { return layout_.mirror_flag; }
  int getIntTextFlag() const { return layout_.vertical_flag; }
  iges_genpoint3 getStartPoint() const { return start_; }
  const char* getText() const { return text_.get(); }

  // A block is placed by its note's matrix and, like its note, is never written.
  void apply(const iges_xform_124&) {}
  void apply() {}
  void write_to_iges_file(std::FILE*, std::FILE*) {}

 private:
  int character_count_ = 0;
  kriges::TextLayout layout_;
  iges_genpoint3 start_;
  std::unique_ptr<char[]> text_;
};

using iges_generaltextHandle = Handle<iges_generaltext>;
