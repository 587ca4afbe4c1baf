#pragma once

#include <array>

#include "annotations/owned.h"
#include "core/export.h"

// The matrix of an annotation, row by row: rotation in columns 0 to 2, translation in column 3. Row 3 is 0 0 0 1 until
// it is set, and in every copy.
class KRIGES_API KORMIGES_TransformEnt {
 public:
  // Rows 0 to 2 are all zero.
  KORMIGES_TransformEnt() = default;
  explicit KORMIGES_TransformEnt(const double rows[][4]);
  KORMIGES_TransformEnt(const KORMIGES_TransformEnt& other);
  // The target keeps its form.
  KORMIGES_TransformEnt& operator=(const KORMIGES_TransformEnt& other);
  virtual ~KORMIGES_TransformEnt();

  double getElement(int row, int column) const { return rows_[row][column]; }
  void setElement(int row, int column, double value) { rows_[row][column] = value; }
  int getFormId() const { return form_; }
  void setFormId(int form) { form_ = form; }

 private:
  using Row = std::array<double, 4>;
  static constexpr Row last_row{0, 0, 0, 1};

  std::array<Row, 4> rows_{Row{}, Row{}, Row{}, last_row};
  int form_ = -1;
};

// The colour definition of an annotation, in percent of full intensity; -1 when not given.
class KRIGES_API KORMIGES_ColorInfo {
 public:
  KORMIGES_ColorInfo() = default;
  explicit KORMIGES_ColorInfo(const double* components, const char* name = nullptr);

  double GetRedComponent() const { return components_[0]; }
  double GetGreenComponent() const { return components_[1]; }
  double GetBlueComponent() const { return components_[2]; }

 private:
  std::array<double, 3> components_{-1, -1, -1};
  kriges::OwnedText name_;
};

// The base of the records in which annotations reach the host: what the entity's Directory Entry says. The entity type
// tells the record's class. A record owns all its parts, and a pointer to one lasts until the record is assigned to or
// destroyed. Copies are deep; comparison takes numbers exactly and parts by identity.
class KRIGES_API KORMIGES_EntInfo {
 public:
  enum KORMIGES_Color : int { NoColor, Black, Red, Green, Blue, Yellow, Magenta, Cyan, White };

  KORMIGES_EntInfo() = default;
  // The long constructor of every record begins with these arguments.
  KORMIGES_EntInfo(int type, short form, int de, int level, int blank_status, short subordinate, short use,
                   const char* label, int color, int line_font, int line_weight);
  KORMIGES_EntInfo(const KORMIGES_EntInfo&) = default;
  KORMIGES_EntInfo(KORMIGES_EntInfo&&) noexcept = default;
  KORMIGES_EntInfo& operator=(const KORMIGES_EntInfo&) = default;
  KORMIGES_EntInfo& operator=(KORMIGES_EntInfo&&) noexcept = default;
  virtual ~KORMIGES_EntInfo();

  // The matrix and the colour definition do not count.
  bool operator==(const KORMIGES_EntInfo& other) const { return entry_ == other.entry_; }

  int getEntityId() const { return entry_.type; }
  short getFormId() const { return entry_.form; }
  int getDirectoryEntry() const { return entry_.de; }
  int getLevel() const { return entry_.level; }
  int getBlankStatus() const { return entry_.blank_status; }
  short getSubordEntStatus() const { return entry_.subordinate; }
  short getEntityUseFlag() const { return entry_.use; }
  // Null for an empty label.
  const char16_t* getEntityLabel() const { return entry_.label.get(); }
  // NoColor also when the entity has a colour definition.
  KORMIGES_Color getColorNumber() const { return entry_.color; }
  int getLineFont() const { return entry_.line_font; }
  int getLineWeight() const { return entry_.line_weight; }

  // Null when there is none. The setters take over an object from new, and free the one held before.
  KORMIGES_TransformEnt* getTransform() const { return transform_.get(); }
  void setTransform(KORMIGES_TransformEnt* transform);
  KORMIGES_ColorInfo* getRGBColor() const { return rgb_.get(); }
  void setOtherColor(KORMIGES_ColorInfo* color);

 private:
  struct Entry {
    int type = 0;
    short form = 0;
    int de = 0;
    int level = 0;
    int blank_status = 0;
    short subordinate = 0;
    short use = 0;
    kriges::OwnedText label;
    KORMIGES_Color color = NoColor;
    int line_font = 0;
    int line_weight = 0;

    bool operator==(const Entry&) const = default;
  };

  Entry entry_;
  kriges::Owned<KORMIGES_TransformEnt> transform_;
  kriges::Owned<KORMIGES_ColorInfo> rgb_;
};
