/*
 * Draws characters as IGES lines, arcs and conics from a constant table of strokes. The table
 * holds positions as fractions of a character cell, so one entry serves cells of any size.
 * draw_glyph finds the entry that matches both the character and the font, then a Cell scales each
 * stroke, moves it to the origin and makes the entity. Strokes that must stay circular in a cell
 * that is not square use the extra distances of a Spot, which Cell::place adds to the plain
 * position.
 */
#include "annotations/stroke_font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "entities/curves/iges_arc_100.h"
#include "entities/curves/iges_conicarc_104.h"
#include "entities/curves/iges_line_110.h"

namespace kriges {
namespace {

// A point of the character cell, in cell widths across and cell heights up. Arcs are true circles whatever the cell's
// shape, so a point on one may also need a distance across in heights, or up in widths.
struct Spot {
  // The defaults of zero let most table entries give just x and y.
  double x = 0, y = 0;
  // These are added to x and y rather than replacing them. The last one counts radii of the bowl
  // used in letters such as B, which depend on both width and height and so fit neither unit.
  double across_in_heights = 0, up_in_widths = 0, across_in_bowl_radii = 0;
};

// Arcs and conics run counterclockwise, and are closed when they end where they start.
struct Stroke {
  // None is the default, so the slots that a glyph leaves unset in its array of five are
  // recognised as empty and skipped.
  enum Kind { None, Line, Arc, Conic } kind = None;
  // A line uses only its start and end, an arc also the centre, and a conic all four. The
  // semi-axes are lengths rather than a position.
  Spot start{}, end{}, center{}, semi_axes{};
};

constexpr Stroke line(Spot start, Spot end) { return {Stroke::Line, start, end}; }
constexpr Stroke arc(Spot center, Spot start, Spot end) { return {Stroke::Arc, start, end, center}; }
constexpr Stroke circle(Spot center, Spot start) { return arc(center, start, start); }
constexpr Stroke conic(Spot center, Spot semi_axes, Spot start, Spot end) {
  return {Stroke::Conic, start, end, center, semi_axes};
}
constexpr Stroke ellipse(Spot center, Spot semi_axes, Spot start) { return conic(center, semi_axes, start, start); }

// Three quarters of a circle of `radius` heights, from its left (a negative radius) or right to the `waist` of an S.
constexpr Stroke curl(Spot center, double radius, double waist) {
  // The waist must lie as many heights from the centre as the radius says, or the two ends would
  // not be on one circle. For the upper half of S the centre is at 0.75, the radius 0.25 and the
  // waist 0.5. Counterclockwise from the right to the bottom is 270 degrees, and so is the way
  // from the left to the top.
  return arc(center, {.x = center.x, .y = center.y, .across_in_heights = radius}, {center.x, waist});
}

// The fonts in which a glyph is drawn.
enum Fonts { font_1001 = 1, font_1002 = 2, font_1003 = 4, font_1001_or_1003 = 5, other_fonts = 8, all_fonts = 15 };

// One table entry. A character could have several entries as long as their fonts do not overlap,
// since the search takes the first match.
struct Glyph {
  char character;
  // Five is the most that a glyph needs: the maximum material sign has four lines and a ring. A
  // longer glyph needs a larger array.
  std::array<Stroke, 5> strokes;
  // Bits that are tested with &, so an entry can name several fonts at once: 5 is 1 for font 1001
  // plus 4 for font 1003.
  Fonts fonts = all_fonts;
};

// Most glyphs fill two thirds of their cell and leave the rest as the gap to the next.
constexpr double mid = 1.0 / 3;
constexpr double right = 2.0 / 3;
// At x = 9/16 the point is 3/16 from the centre, half the semi-axis of 3/8, so its height above
// the centre is 0.5 * sqrt(1 - 0.25) = 0.433. The tips of C and G must be on the oval, so this
// changes with oval_axes.
constexpr double tip_height = std::numbers::sqrt3 / 4;  // of the oval above its centre, at x = 9/16

// Its measured length is the bowl's radius. A cell 30 wide and 16 high gives sides of 3 and 4,
// hence a radius of 5.
constexpr Spot bowl_reach{0.1, 0.25};  // from a bowl's centre to its ends
constexpr Spot oval_center{0.375, 0.5};
constexpr Spot oval_axes{0.375, 0.5};
constexpr Spot loop_axes{mid, 0.25};
constexpr Spot upper_tip{0.5625, 0.5 + tip_height};
constexpr Spot lower_tip{0.5625, 0.5 - tip_height};

// A point as high above the baseline as the hook of J is wide from its centre to its side. The
// hook's radius is a third of the width, so its lowest point just touches the baseline in a cell
// of any shape.
constexpr Spot hook_level(double x) { return {.x = x, .up_in_widths = mid}; }

constexpr Stroke stem = line({0, 0}, {0, 1});
constexpr Stroke right_stem = line({right, 0}, {right, 1});
constexpr Stroke middle_stem = line({mid, 0}, {mid, 1});
constexpr Stroke bottom_bar = line({0, 0}, {right, 0});
constexpr Stroke top_bar = line({0, 1}, {right, 1});
constexpr Stroke cross_bar = line({0, 0.5}, {right, 0.5});
constexpr Stroke short_bar = line({0, 0.5}, {0.5, 0.5});
constexpr Stroke lower_equal_bar = line({0, 0.4}, {right, 0.4});
constexpr Stroke upper_equal_bar = line({0, 0.6}, {right, 0.6});
constexpr Stroke rising = line({0, 0}, {right, 1});
constexpr Stroke falling = line({0, 1}, {right, 0});
// Counterclockwise from the lower end to the upper one passes through the right side. With the
// ends swapped, only the short piece left of the stem would be drawn.
constexpr Stroke lower_bowl = arc({0.1, 0.25}, {0, 0}, {0, 0.5});
constexpr Stroke upper_bowl = arc({0.1, 0.75}, {0, 0.5}, {0, 1});
constexpr Stroke lower_loop = ellipse({mid, 0.25}, loop_axes, {0, 0.25});
constexpr Stroke oval = ellipse(oval_center, oval_axes, {0.375, 0});
// Goes from the upper tip round the left side to the lower tip, which leaves the opening on the
// right.
constexpr Stroke open_oval = conic(oval_center, oval_axes, upper_tip, lower_tip);
constexpr Stroke ring = ellipse({0.5, 0.5}, {0.5, 0.5}, {0.5, 0});

// Capital letters, digits and punctuation are drawn in every font, while the lower-case letters
// stand for symbols and are tied to certain fonts. Both ends of an arc must be equally far from
// its centre for any width and height, so they are mirror images or are measured in the same unit.
constexpr Glyph glyphs[] = {
    {'(', {arc({mid, 0.5}, {mid, 1}, {mid, 0})}},
    {')', {arc({mid, 0.5}, {mid, 0}, {mid, 1})}},
    {'-', {cross_bar}},
    {'.', {circle({0.5, 0.1}, {0.5, 0})}},
    {'=', {lower_equal_bar, upper_equal_bar}},

    // In the symbol fonts these stand for: degree, a bar, not equal, position, perpendicularity, maximum material,
    // diameter, and regardless of size.
    {'$', {circle({0.5, 0.75}, {0.5, 0.6})}, font_1002},
    {'|', {middle_stem}, font_1001},
    {'i', {lower_equal_bar, upper_equal_bar, line({0.2, 0}, {0.6, 1})}, font_1002},
    {'j',
     {ellipse({0.5, 0.5}, {0.25, 0.25}, {0.5, 0.25}), line({0.5, 0.2}, {0.5, 0.8}), line({0.2, 0.5}, {0.8, 0.5})},
     font_1001_or_1003},
    {'l', {bottom_bar, middle_stem}, font_1001},
    {'m',
     {line({0.3, 0.3}, {0.3, 0.9}), line({0.3, 0.9}, {0.5, 0.6}), line({0.5, 0.6}, {0.7, 0.9}),
      line({0.7, 0.9}, {0.7, 0.3}), ring},
     font_1001_or_1003},
    {'n',
     {ellipse({0.5, 0.5}, {0.25, 1.0 / 6}, {0.5, 1.0 / 3}), line({0.25, 1.0 / 3}, {0.75, 2.0 / 3})},
     font_1001_or_1003},
    {'s', {curl({0.5, 0.75}, 0.1875, 0.5625), curl({0.5, 0.375}, -0.1875, 0.5625), ring}, font_1001_or_1003},

    {'0', {oval}},
    {'1', {line({0.5, 0}, {0.5, 1}), line({0.5, 1}, {0.4, 0.8}), line({mid, 0}, {right, 0})}},
    {'2', {arc({mid, 2.0 / 3}, {right, 2.0 / 3}, {0, 2.0 / 3}), bottom_bar, line({0, 0}, {right, 2.0 / 3})}},
    {'3', {lower_bowl, upper_bowl}},
    {'4', {line({right, 0}, {right, 2.0 / 3}), cross_bar, line({0, 0.5}, {mid, 1})}},
    {'5', {line({0, 0.5}, {0, 1}), top_bar, arc({0.2, 0.25}, {0, 0}, {0, 0.5})}},
    {'6', {arc({mid, 0.75}, {right, 0.75}, {0, 0.75}), lower_loop, line({0, 0.25}, {0, 0.75})}},
    {'7', {rising, line({right, 1}, {0, 1})}},
    {'8', {ellipse({mid, 0.75}, loop_axes, {0, 0.75}), lower_loop}},
    {'9',
     {ellipse({mid, 0.75}, loop_axes, {right, 0.75}), arc({mid, 0.25}, {0, 0.25}, {right, 0.25}),
      line({right, 0.75}, {right, 0.25})}},

    {'A', {line({0, 0}, {mid, 1}), line({right, 0}, {mid, 1}), line({1.0 / 6, 0.5}, {0.5, 0.5})}},
    {'B', {stem, lower_bowl, upper_bowl}},
    {'C', {open_oval}},
    {'D', {conic({0, 0.5}, oval_axes, {0, 0}, {0, 1}), line({0, 1}, {0, 0})}},
    {'E', {bottom_bar, stem, top_bar, short_bar}},
    {'F', {stem, top_bar, short_bar}},
    {'G', {open_oval, line(lower_tip, {lower_tip.x, 0.5}), line({lower_tip.x, 0.5}, oval_center)}},
    {'H', {stem, right_stem, cross_bar}},
    {'I', {bottom_bar, top_bar, middle_stem}},
    {'J', {line(hook_level(right), {right, 1}), arc(hook_level(mid), hook_level(0), hook_level(right))}},
    {'K', {stem, line({0, 0.5}, {right, 1}), line({0, 0.5}, {right, 0})}},
    {'L', {bottom_bar, stem}},
    {'M', {stem, line({0, 1}, {mid, 0.5}), line({mid, 0.5}, {right, 1}), line({right, 1}, {right, 0})}},
    {'N', {stem, falling, right_stem}},
    {'O', {oval}},
    {'P', {stem, upper_bowl}},
    {'Q', {oval, line({0.375, 0.25}, {0.75, 0})}},
    {'R', {stem, upper_bowl, line({0, 0.5}, {.x = 0.1, .across_in_bowl_radii = 1})}},
    {'S', {curl({mid, 0.75}, 0.25, 0.5), curl({mid, 0.25}, -0.25, 0.5)}},
    {'T', {top_bar, middle_stem}},
    {'U',
     {arc({mid, 1.0 / 3}, {0, 1.0 / 3}, {right, 1.0 / 3}), line({0, 1.0 / 3}, {0, 1}),
      line({right, 1.0 / 3}, {right, 1})}},
    {'V', {line({0, 1}, {mid, 0}), line({mid, 0}, {right, 1})}},
    {'W',
     {line({0, 1}, {0.2, 0}), line({0.2, 0}, {mid, 0.5}), line({mid, 0.5}, {7.0 / 15, 0}),
      line({7.0 / 15, 0}, {right, 1})}},
    {'X', {falling, rising}},
    {'Y', {line({mid, 0}, {mid, 0.5}), line({mid, 0.5}, {right, 1}), line({mid, 0.5}, {0, 1})}},
    {'Z', {bottom_bar, rising, line({right, 1}, {0, 1})}},
};

// An unlisted code gets a bit that only all_fonts contains, so its letters and digits are still
// drawn but its symbols are not.
Fonts font_of(int font_code) {
  switch (font_code) {
    case 1001: return font_1001;
    case 1002: return font_1002;
    case 1003: return font_1003;
    default: return other_fonts;
  }
}

// Turns strokes into entities.
class Cell {
 public:
  Cell(double width, double height, const iges_genpoint3& origin)
      : width_(width), height_(height), origin_(coordinates(origin)) {}

  // Whatever is neither a line nor an arc is drawn as a conic, so the caller must leave out
  // strokes of kind None.
  iges_entityHandle draw(const Stroke& stroke) const {
    if (stroke.kind == Stroke::Line) return make_handle<iges_line_110>(place(stroke.start), place(stroke.end));
    return stroke.kind == Stroke::Arc ? draw_arc(stroke) : draw_conic(stroke);
  }

 private:
  // Scales without the origin, which suits lengths such as semi-axes. The extra distances of a
  // Spot are ignored here, and place adds them.
  KORMPoint2D measure(const Spot& spot) const { return {spot.x * width_, spot.y * height_}; }

  KORMPoint3D place(const Spot& spot) const {
    KORMPoint2D offset = measure(spot) + KORMPoint2D(spot.across_in_heights * height_, spot.up_in_widths * width_);
    // For the leg of R in a cell 30 wide and 16 high, x is 0.1 * 30 + 5 = 8, right below the
    // outermost point of the bowl.
    if (spot.across_in_bowl_radii != 0) offset.x += spot.across_in_bowl_radii * measure(bowl_reach).Length();
    return origin_ + KORMPoint3D(offset);
  }

  iges_entityHandle draw_arc(const Stroke& stroke) const {
    // The arc takes points in the plane, and its depth goes in separately as the z of the origin.
    const auto flat = [this](const Spot& spot) { return genpoint(plan_view(place(spot))); };
    return make_handle<iges_arc_100>(flat(stroke.center), flat(stroke.start), flat(stroke.end), origin_.z, nullptr);
  }

  // b²(x - cx)² + a²(y - cy)² - a²b² = 0
  iges_entityHandle draw_conic(const Stroke& stroke) const {
    const KORMPoint3D c = place(stroke.center);
    const KORMPoint2D axes = measure(stroke.semi_axes);
    const double a2 = axes.x * axes.x;
    const double b2 = axes.y * axes.y;
    // The order is x², xy, y², x, y, constant. The xy term is zero because the axes are parallel
    // to the cell's sides. The oval in a cell 8 wide and 4 high at the origin has centre (3, 2)
    // and semi-axes 3 and 2, which gives 4, 0, 9, -24, -36, 36; its start (3, 0) satisfies this,
    // as 36 - 72 + 36 = 0.
    const double coefficients[] = {b2, 0, a2, -2 * c.x * b2, -2 * c.y * a2, c.y * c.y * a2 + c.x * c.x * b2 - a2 * b2};
    const auto entity = make_handle<iges_conicarc_104>(coefficients, origin_.z, nullptr);
    // The coefficients describe the whole ellipse, and these two points choose the part to draw.
    entity->setStartPoint(genpoint(place(stroke.start)));
    entity->setEndPoint(genpoint(place(stroke.end)));
    return entity;
  }

  double width_;
  double height_;
  KORMPoint3D origin_;
};

}  // namespace

KORMDynamicArray<iges_entityHandle> draw_glyph(char character, double width, double height, int font_code,
                                               const iges_genpoint3& origin) {
  // Both conditions must hold in the same entry, so '$' with a font code other than 1002 finds
  // nothing.
  const Glyph* glyph = std::find_if(std::begin(glyphs), std::end(glyphs), [&](const Glyph& candidate) {
    return candidate.character == character && (candidate.fonts & font_of(font_code)) != 0;
  });
  // A space or a letter such as 'a' ends here with an empty list, which is not treated as an
  // error.
  if (glyph == std::end(glyphs)) return {};

  const Cell cell(width, height, origin);
  KORMDynamicArray<iges_entityHandle> curves;
  // Curves come out in the order of the table.
  for (const Stroke& stroke : glyph->strokes)
    if (stroke.kind != Stroke::None) curves.add(cell.draw(stroke));
  return curves;
}

}  // namespace kriges
