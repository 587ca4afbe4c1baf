/*
 * Draws the text of a general note as strokes. Each block is laid out along its own axes from the
 * origin, one glyph per character, then every stroke is moved to the block's place in the note
 * and, where the note has a matrix, on by that matrix. The constructor does this for all blocks,
 * so the curves are ready once the object exists.
 */
#include "annotations/note_geometry.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "annotations/stroke_font.h"

namespace {

// From the block's frame, in which the text runs along x from the origin, to the note's.
iges_xform_124 placement_of(const iges_generaltext& block) {
  const double cosine = std::cos(block.getRotAngle());
  const double sine = std::sin(block.getRotAngle());
  const iges_genpoint3 start = block.getStartPoint();
  // Turns about the origin, then shifts to the start point: at 90 degrees (1, 0, 0) lands one unit
  // above the start.
  const double rows[3][4] = {{cosine, -sine, 0, start.x()}, {sine, cosine, 0, start.y()}, {0, 0, 1, start.z()}};
  return iges_xform_124(rows);
}

}  // namespace

iges_212_geometry::iges_212_geometry(iges_generalnote_212Handle general_note) : note(std::move(general_note)) {
  for (const iges_generaltext& block : note->blocks()) make_text_curves(block);
}

void iges_212_geometry::make_text_curves(const iges_generaltext& block) {
  // Also keeps the division below away from a count of zero.
  if (block.getNumChar() < 1 || !block.getText()) return;
  // A box 12 wide with 4 characters gives 3 for each, with the pen at 0, 3, 6 and 9. Vertical text
  // steps down by the same amount.
  const double width = block.getBoxWidth() / block.getNumChar();
  const iges_genpoint3 advance =
      block.getIntTextFlag() == 0 ? iges_genpoint3(width, 0, 0) : iges_genpoint3(0, -width, 0);
  const iges_xform_124 placement = placement_of(block);
  const iges_xform_124Handle note_matrix = note->get_xform();
  const bool is_note_moved = note_matrix && !note_matrix->isIdentity();

  iges_genpoint3 pen(0, 0, 0);
  for (const char character : std::string_view(block.getText()).substr(0, block.getNumChar())) {
    for (const iges_entityHandle& stroke :
         kriges::draw_glyph(character, width, block.getBoxHeight(), block.getFontCode(), pen)) {
      // The block's placement has to come first, because the note's matrix applies to coordinates
      // in the note's frame.
      stroke->apply(placement);
      if (is_note_moved) stroke->apply(*note_matrix);
      ir_copy_note_attributes(note, stroke);
      curves.add(stroke);
    }
    pen = pen + advance;
  }
}

void ir_copy_note_attributes(const iges_generalnote_212Handle& note, const iges_entityHandle& stroke) {
  if (!note || !stroke) return;
  stroke->set_DE(note->DE_line());
  stroke->set_level(note->level());
  stroke->set_line_font(note->line_font());
  stroke->set_line_weight(note->line_weight());
  stroke->set_label(note->name());
  // A colour definition takes precedence over the colour number.
  if (const iges_color_314Handle definition = note->get_colorEnt())
    stroke->setColorEnt(definition);
  else
    stroke->set_color(note->color());
}
