/*
 * Offers the drawing of a single character as curves in two forms: a function that takes the
 * character as an argument, and a set of named builders that have it fixed at compile time. The
 * names refer to instances of one small template, which passes its arguments on to draw_glyph, so
 * both forms give the same curves. The font code still matters for a named builder, because some
 * characters are drawn only in certain fonts.
 */
#pragma once

#include "core/export.h"
#include "entities/handles.h"
#include "korm/base/array.h"

namespace kriges {

// The new lines, arcs and conics that draw a character in the cell of the given size whose lower left corner is
// `origin`. None for a character that has no glyph in that font. docs/glyphs.svg shows them all.
KRIGES_API KORMDynamicArray<iges_entityHandle> draw_glyph(char character, double width, double height, int font_code,
                                                          const iges_genpoint3& origin);

// Having the character as a template argument gives each builder the same signature, so builders
// can be stored in one table of function pointers.
template <char character>
KORMDynamicArray<iges_entityHandle> glyph_builder(double width, double height, int font_code,
                                                  const iges_genpoint3& origin) {
  // The character is not checked at compile time. A builder for one without a glyph compiles and
  // returns an empty list at run time.
  return draw_glyph(character, width, height, font_code, origin);
}

}  // namespace kriges

// Each glyph's builder by name.
inline constexpr auto& iges_glyph_dollar = kriges::glyph_builder<'$'>;
// These are references to functions and are called like functions. Being inline, they can sit in a
// header that many sources include without clashing at link time.
inline constexpr auto& iges_glyph_lparen = kriges::glyph_builder<'('>;
inline constexpr auto& iges_glyph_rparen = kriges::glyph_builder<')'>;
inline constexpr auto& iges_glyph_minus = kriges::glyph_builder<'-'>;
inline constexpr auto& iges_glyph_period = kriges::glyph_builder<'.'>;
inline constexpr auto& iges_glyph_equal = kriges::glyph_builder<'='>;
// Gives curves in font 1001 only.
inline constexpr auto& iges_glyph_bar = kriges::glyph_builder<'|'>;
// The lower-case names draw symbols rather than letters. This one needs font 1002, l needs 1001,
// and j, m, n and s need 1001 or 1003; with another code the list is empty.
inline constexpr auto& iges_glyph_i = kriges::glyph_builder<'i'>;
inline constexpr auto& iges_glyph_j = kriges::glyph_builder<'j'>;
inline constexpr auto& iges_glyph_l = kriges::glyph_builder<'l'>;
inline constexpr auto& iges_glyph_m = kriges::glyph_builder<'m'>;
inline constexpr auto& iges_glyph_n = kriges::glyph_builder<'n'>;
// Differs from iges_glyph_S only in case, but draws a small S inside a ring and depends on the
// font.
inline constexpr auto& iges_glyph_s = kriges::glyph_builder<'s'>;
// Has the same strokes as the letter O, so the two cannot be told apart once drawn.
inline constexpr auto& iges_glyph_0 = kriges::glyph_builder<'0'>;
inline constexpr auto& iges_glyph_1 = kriges::glyph_builder<'1'>;
inline constexpr auto& iges_glyph_2 = kriges::glyph_builder<'2'>;
inline constexpr auto& iges_glyph_3 = kriges::glyph_builder<'3'>;
inline constexpr auto& iges_glyph_4 = kriges::glyph_builder<'4'>;
inline constexpr auto& iges_glyph_5 = kriges::glyph_builder<'5'>;
inline constexpr auto& iges_glyph_6 = kriges::glyph_builder<'6'>;
inline constexpr auto& iges_glyph_7 = kriges::glyph_builder<'7'>;
inline constexpr auto& iges_glyph_8 = kriges::glyph_builder<'8'>;
inline constexpr auto& iges_glyph_9 = kriges::glyph_builder<'9'>;
// The capitals do not depend on the font code. In a cell 3 wide and 6 high, this one has its peak
// 1 to the right of the origin and 6 above it.
inline constexpr auto& iges_glyph_A = kriges::glyph_builder<'A'>;
inline constexpr auto& iges_glyph_B = kriges::glyph_builder<'B'>;
inline constexpr auto& iges_glyph_C = kriges::glyph_builder<'C'>;
inline constexpr auto& iges_glyph_D = kriges::glyph_builder<'D'>;
inline constexpr auto& iges_glyph_E = kriges::glyph_builder<'E'>;
inline constexpr auto& iges_glyph_F = kriges::glyph_builder<'F'>;
inline constexpr auto& iges_glyph_G = kriges::glyph_builder<'G'>;
inline constexpr auto& iges_glyph_H = kriges::glyph_builder<'H'>;
inline constexpr auto& iges_glyph_I = kriges::glyph_builder<'I'>;
inline constexpr auto& iges_glyph_J = kriges::glyph_builder<'J'>;
inline constexpr auto& iges_glyph_K = kriges::glyph_builder<'K'>;
inline constexpr auto& iges_glyph_L = kriges::glyph_builder<'L'>;
inline constexpr auto& iges_glyph_M = kriges::glyph_builder<'M'>;
inline constexpr auto& iges_glyph_N = kriges::glyph_builder<'N'>;
inline constexpr auto& iges_glyph_O = kriges::glyph_builder<'O'>;
inline constexpr auto& iges_glyph_P = kriges::glyph_builder<'P'>;
inline constexpr auto& iges_glyph_Q = kriges::glyph_builder<'Q'>;
inline constexpr auto& iges_glyph_R = kriges::glyph_builder<'R'>;
inline constexpr auto& iges_glyph_S = kriges::glyph_builder<'S'>;
inline constexpr auto& iges_glyph_T = kriges::glyph_builder<'T'>;
inline constexpr auto& iges_glyph_U = kriges::glyph_builder<'U'>;
inline constexpr auto& iges_glyph_V = kriges::glyph_builder<'V'>;
inline constexpr auto& iges_glyph_W = kriges::glyph_builder<'W'>;
inline constexpr auto& iges_glyph_X = kriges::glyph_builder<'X'>;
inline constexpr auto& iges_glyph_Y = kriges::glyph_builder<'Y'>;
inline constexpr auto& iges_glyph_Z = kriges::glyph_builder<'Z'>;
