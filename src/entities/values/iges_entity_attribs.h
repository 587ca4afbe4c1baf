#pragma once

#include <array>

#include "core/export.h"
#include "entities/iges_color.h"
#include "file/directory_entry.h"

// The display attributes that pass between entities and the framework.
class KRIGES_API iges_entity_attribs {
 public:
  using IGES_COLOR = ::IGES_COLOR;

  int getDEPtr() const { return de_; }
  void setDE(int de) { de_ = de; }
  int getLevel() const { return level_; }
  void setLevel(int level) { level_ = level; }
  // 0 for a font that is none of the five standard ones.
  int getLineFont() const { return line_font_ >= 0 && line_font_ <= 5 ? line_font_ : 0; }
  void setLineFont(int font) { line_font_ = font; }
  int getLineWeight() const { return line_weight_; }
  // Also raises the number of line weight gradations of the files to be written, so that it covers `weight`.
  void setLineWeight(int weight);
  bool getVisible() const { return is_visible_; }
  void setVisible(bool visible) { is_visible_ = visible; }
  bool getIsGroup() const { return is_group_; }
  void setIsGroup(bool group) { is_group_ = group; }
  const char* getLabel() const { return label_.data(); }
  // Keeps the first eight characters.
  void setLabel(const char* label);

  IGES_COLOR getColor() const { return color_; }
  void setColor(int color);
  // Fractions from 0 to 1; -1 for no colour.
  void getColorAsRGB(double& red, double& green, double& blue) const;
  void setColorAsRGB(double red, double green, double blue);

 private:
  std::array<char, kriges::label_length + 1> label_{};
  int de_ = 0;
  int level_ = 0;
  int line_font_ = 0;
  int line_weight_ = 0;
  IGES_COLOR color_ = IGES_NO_COLOR;
  bool is_visible_ = true;
  bool is_group_ = false;
  std::array<double, 3> rgb_ = {-1.0, -1.0, -1.0};
};
