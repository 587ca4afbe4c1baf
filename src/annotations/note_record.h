/*
 * Carries a general note to the host as an array of text blocks, each with its layout, start point
 * and text. A note copies the blocks it is given, and a block converts its narrow text to 16-bit
 * characters, so neither depends on the caller's buffers afterwards.
 */
#pragma once

#include "annotations/record.h"
#include "entities/annotations/iges_generaltext.h"

// One string of a note record.
class KRIGES_API KORMIGES_GeneralText {
 public:
  KORMIGES_GeneralText() = default;
  // The count is always that of the text itself.
  KORMIGES_GeneralText(int /*character_count*/, double box_width, double box_height, int font_code, double slant_angle,
                       double rotation_angle, int mirror_flag, int vertical_flag, double x, double y, double z,
                       const char* text)
      : layout_{box_width, box_height, font_code, slant_angle, rotation_angle, mirror_flag, vertical_flag},
        start_{x, y, z},
        text_(text) {}

  // Layout and start point compare by value, the text by identity: a copy of a block with text is
  // not equal to its source.
  bool operator==(const KORMIGES_GeneralText&) const = default;

  // Counts 16-bit units after the conversion, so it can differ from the count passed to the
  // constructor, which is ignored. It is 0 without a text.
  int getNumChar() const { return text_.length(); }
  double getBoxWidth() const { return layout_.box_width; }
  double getBoxHeight() const { return layout_.box_height; }
  int getFontCode() const { return layout_.font_code; }
  double getSlantAngle() const { return layout_.slant_angle; }
  double getRotAngle() const { return layout_.rotation_angle; }
  int getMirrorFlag() const { return layout_.mirror_flag; }
  int getIntTextFlag() const { return layout_.vertical_flag; }
  double getStartX() const { return start_[0]; }
  double getStartY() const { return start_[1]; }
  double getZdepth() const { return start_[2]; }
  // Null when the block was made without a text. The pointer ends with this block.
  const char16_t* getText() const { return text_.get(); }

 private:
  kriges::TextLayout layout_;
  std::array<double, 3> start_{};
  kriges::OwnedText text_;
};

// A general note, 212.
class KRIGES_API KORMIGES_GeneralNoteEnt : public KORMIGES_EntInfo {
 public:
  KORMIGES_GeneralNoteEnt() = default;
  // `array_size` must be covered by `blocks`, unless that is null, which gives default blocks. A
  // negative size throws. `string_count` is stored without a check against it.
  KORMIGES_GeneralNoteEnt(int type, short form, int de, int level, int blank_status, short subordinate, short use,
                          const char* label, int color, int line_font, int line_weight, int string_count,
                          int array_size, const KORMIGES_GeneralText* blocks)
      : KORMIGES_EntInfo(type, form, de, level, blank_status, subordinate, use, label, color, line_font, line_weight),
        string_count_(string_count),
        blocks_(array_size, blocks) {}

  // The block array compares by identity, so a copy of a note that was given one is unequal to its
  // source.
  bool operator==(const KORMIGES_GeneralNoteEnt&) const = default;

  int getNumTextStrings() const { return string_count_; }
  int getArraySize() const { return blocks_.size(); }
  // A default block outside the array.
  KORMIGES_GeneralText getText(int index) const {
    // The size is -1 in a default record, so there every index yields the default block. The
    // result is a deep copy: keep it in a variable while using its text pointer, which would
    // otherwise end with the temporary.
    return index >= 0 && index < blocks_.size() ? blocks_.data()[index] : KORMIGES_GeneralText();
  }

 private:
  int string_count_ = -1;
  kriges::OwnedArray<KORMIGES_GeneralText> blocks_;
};
