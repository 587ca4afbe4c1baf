#pragma once

#include "entities/annotations/iges_generalnote_212.h"
#include "korm/base/array.h"

// The text of a note in the stroke font. A stroke lies in the frame of its text block and is placed by its own matrix.
class KRIGES_API iges_212_geometry {
 public:
  // Strokes all the text of the note, which must be there.
  explicit iges_212_geometry(iges_generalnote_212Handle general_note);

  // Shares the box's width out among the characters. Slant and mirroring are not drawn.
  void make_text_curves(const iges_generaltext& block);
  KORMDynamicArray<iges_entityHandle> get_curves() const { return curves; }

 private:
  iges_generalnote_212Handle note;
  KORMDynamicArray<iges_entityHandle> curves;
};

// Gives a stroke the note's DE number, label, level, line font, weight and colour, but not its status or matrix.
KRIGES_API void ir_copy_note_attributes(const iges_generalnote_212Handle& note, const iges_entityHandle& stroke);
