/*
 * Implements the parts that the annotation records have in common: the matrix, the colour
 * definition and the Directory Entry data. Labels and names that are null or empty are kept as
 * none. Matrix and colour definition are not constructor arguments; they are attached to a record
 * afterwards through the two setters.
 */
#include "annotations/record.h"

#include <algorithm>

// Reads three rows of four values; the last row keeps its default.
KORMIGES_TransformEnt::KORMIGES_TransformEnt(const double rows[][4]) {
  for (int row = 0; row < 3; ++row) std::copy_n(rows[row], 4, rows_[row].begin());
}

// Assignment leaves the form alone, so the copy has to take it here.
KORMIGES_TransformEnt::KORMIGES_TransformEnt(const KORMIGES_TransformEnt& other) : form_(other.form_) { *this = other; }

KORMIGES_TransformEnt& KORMIGES_TransformEnt::operator=(const KORMIGES_TransformEnt& other) {
  if (this != &other) rows_ = {other.rows_[0], other.rows_[1], other.rows_[2], last_row};
  return *this;
}

KORMIGES_TransformEnt::~KORMIGES_TransformEnt() = default;

// `components` must hold at least three values, red first.
KORMIGES_ColorInfo::KORMIGES_ColorInfo(const double* components, const char* name)
    : components_{components[0], components[1], components[2]}, name_(kriges::OwnedText::unless_empty(name)) {}

KORMIGES_EntInfo::KORMIGES_EntInfo(int type, short form, int de, int level, int blank_status, short subordinate,
                                   short use, const char* label, int color, int line_font, int line_weight)
    : entry_{.type = type,
             .form = form,
             .de = de,
             .level = level,
             .blank_status = blank_status,
             .subordinate = subordinate,
             .use = use,
             .label = kriges::OwnedText::unless_empty(label),
             .color = static_cast<KORMIGES_Color>(color),
             .line_font = line_font,
             .line_weight = line_weight} {}

KORMIGES_EntInfo::~KORMIGES_EntInfo() = default;

void KORMIGES_EntInfo::setTransform(KORMIGES_TransformEnt* transform) {
  // Setting the object that is already held must do nothing: taking it over again would free it
  // and leave the record pointing at it. Null frees the held one.
  if (transform != getTransform()) transform_ = transform;
}

void KORMIGES_EntInfo::setOtherColor(KORMIGES_ColorInfo* color) {
  if (color != getRGBColor()) rgb_ = color;
}
