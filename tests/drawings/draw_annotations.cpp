// Draws what the stroke font and the conversion of annotations to wires make, as an SVG picture to be looked at.
// The curves are evaluated as a host would see them, matrices and all, so a wrong sense of turn shows.
//
//   draw_annotations glyphs OUT.svg       every glyph of every font, each in its cell (docs/glyphs.svg)
//   draw_annotations arrowheads OUT.svg   every arrowhead form, on leaders in three directions
//   draw_annotations FILE.igs OUT.svg     every independent annotation of a file, as wires, over its free curves

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "annotations/stroke_font.h"
#include "annotations/wires.h"
#include "entities/annotations/iges_angulardim_202.h"
#include "entities/annotations/iges_diameterdim_206.h"
#include "entities/annotations/iges_generallabel_210.h"
#include "entities/annotations/iges_generalnote_212.h"
#include "entities/annotations/iges_generalsymbol_228.h"
#include "entities/annotations/iges_leader_214.h"
#include "entities/annotations/iges_lineardim_216.h"
#include "entities/annotations/iges_oordinatedim_218.h"
#include "entities/annotations/iges_pointdim_220.h"
#include "entities/annotations/iges_radiusdim_222.h"
#include "entities/annotations/iges_sectionarea_230.h"
#include "entities/curves/iges_compcur_102.h"
#include "entities/fetch.h"
#include "entities/iges_curve.h"
#include "entities/type_sets.h"
#include "geometry/curve_tag.h"
#include "tests/support/iges_fixture.h"

namespace {

using Curves = KORMDynamicArray<iges_entityHandle>;
using Polyline = std::vector<KORMPoint3D>;

// The number of intervals, so a curve gets 97 points.
constexpr int samples_per_curve = 96;

// A picture in model units, y up; written as SVG with y down.
class Picture {
 public:
  void add(const Curves& curves, const std::string& colour) {
    for (const iges_entityHandle& entity : curves) add(entity, colour);
  }

  // Takes curves only: an entity of another kind, or a curve whose tag is not valid, is left out
  // without a message. A composite is taken apart by recursion, so a composite inside a composite
  // is drawn too.
  void add(const iges_entityHandle& entity, const std::string& colour) {
    const auto curve = handle_cast<iges_curve>(entity);
    if (!curve) return;
    if (const auto chain = handle_cast<iges_compcur_102>(curve)) {  // its members bear its matrix already
      for (int i = 0; i < chain->count(); ++i) add(chain->get_curve(i), colour);
      return;
    }
    const IGES_CurveTag tag(curve);
    if (!tag.isCrvValid()) return;
    const Gk_Domain domain = tag.getDomain();
    // A line needs just its two ends. The resulting number of points also matters later: write()
    // marks the start only of polylines with more than two points.
    const int samples = curve->entity_id() == kriges::entity_type::line ? 1 : samples_per_curve;
    Polyline points;
    // The loop includes i == samples, so both ends of the domain are evaluated. For a domain from
    // 0 to 2, i = 48 of 96 gives the parameter 1.
    for (int i = 0; i <= samples; ++i) points.push_back(tag.eval(domain.low() + domain.length() * i / samples));
    // The start is marked, so that the direction of an arc can be told.
    lines_.push_back({std::move(points), colour});
  }

  // The first corner is repeated as a fifth point, because an SVG polyline does not close itself.
  // Frames are kept apart from the curves so that they are painted beneath them and get no start
  // mark.
  void rectangle(double x, double y, double width, double height) {
    frames_.push_back(
        {{{x, y, 0}, {x + width, y, 0}, {x + width, y + height, 0}, {x, y + height, 0}, {x, y, 0}}, "#d8d8d8"});
  }

  // The size is in model units. The text goes into the SVG as it is, so a caller must pass markup
  // characters through escaped() first.
  void label(double x, double y, double size, std::string text) { labels_.push_back({x, y, size, std::move(text)}); }

  // Works in two passes: the first finds the bounds of everything added, the second writes it. The
  // width in pixels fixes the scale, and the height follows from the shape of the picture.
  void write(const std::string& path, double pixel_width, bool mark_starts) const {
    // The bounds start inside out, so the first point sets both the low and the high ones.
    double low_x = std::numeric_limits<double>::max(), low_y = low_x, high_x = -low_x, high_y = -low_x;
    for (const auto* list : {&lines_, &frames_})
      for (const auto& [points, colour] : *list)
        for (const KORMPoint3D& p : points) {
          low_x = std::min(low_x, p.x), high_x = std::max(high_x, p.x);
          low_y = std::min(low_y, p.y), high_y = std::max(high_y, p.y);
        }
    // The width of a text is not known here, so 0.6 of its size is reckoned for each character:
    // "font 1001" at size 0.35 takes 9 * 0.21 = 1.89 units.
    for (const Label& l : labels_) {
      low_x = std::min(low_x, l.x), high_x = std::max(high_x, l.x + 0.6 * l.size * l.text.size());
      low_y = std::min(low_y, l.y - l.size), high_y = std::max(high_y, l.y + l.size);
    }
    // Five per cent of the longer side, taken before the bounds are moved, so all four sides get
    // the same margin.
    const double margin = 0.05 * std::max(high_x - low_x, high_y - low_y);
    low_x -= margin, low_y -= margin, high_x += margin, high_y += margin;
    // One scale serves both axes, so that circles stay round.
    const double scale = pixel_width / (high_x - low_x);
    const auto px = [&](double x) { return (x - low_x) * scale; };
    // Measured downwards from the top edge, which turns y over. With high_y = 10 and a scale of
    // 20, y = 4 lands at 120.
    const auto py = [&](double y) { return (high_y - y) * scale; };

    std::ofstream out(path);
    // Holds for every number written below: coordinates and sizes are rounded to a tenth of a
    // pixel.
    out << std::fixed << std::setprecision(1);
    out << "<svg xmlns='http://www.w3.org/2000/svg' width='" << std::lround(px(high_x)) << "' height='"
        << std::lround(py(low_y)) << "'>\n<rect width='100%' height='100%' fill='white'/>\n";
    // The stroke width is in pixels and is not scaled, so lines look equally thick in a small and
    // a large model.
    const auto polyline = [&](const Polyline& points, const std::string& colour, double width) {
      out << "<polyline fill='none' stroke='" << colour << "' stroke-width='" << width << "' points='";
      for (const KORMPoint3D& p : points) out << px(p.x) << ',' << py(p.y) << ' ';
      out << "'/>\n";
    };
    // SVG paints in the order of writing: frames first, then curves, then labels on top.
    for (const auto& [points, colour] : frames_) polyline(points, colour, 1);
    for (const auto& [points, colour] : lines_) {
      polyline(points, colour, 1.6);
      if (mark_starts && points.size() > 2)
        out << "<circle cx='" << px(points.front().x) << "' cy='" << py(points.front().y)
            << "' r='2.2' fill='#e07000'/>\n";
    }
    // The position is the left end of the baseline, SVG's default anchor, which is why the bounds
    // above extend a label to the right only.
    for (const Label& l : labels_)
      out << "<text x='" << px(l.x) << "' y='" << py(l.y) << "' font-family='sans-serif' font-size='" << l.size * scale
          << "' fill='#606060'>" << l.text << "</text>\n";
    out << "</svg>\n";
  }

 private:
  struct Label {
    double x, y, size;
    std::string text;
  };
  // Points stay in model units until write(), since the scale depends on everything that has been
  // added.
  std::vector<std::pair<Polyline, std::string>> lines_;
  std::vector<std::pair<Polyline, std::string>> frames_;
  std::vector<Label> labels_;
};

// A bare < or & would be read as markup and make the SVG malformed.
std::string escaped(char character) {
  switch (character) {
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '&': return "&amp;";
    default: return std::string(1, character);
  }
}

// Rows of cells: the plain font, then the symbol fonts, in which some lower-case letters and signs draw figures.
void draw_glyphs(Picture& picture) {
  // The pitch leaves 0.6 between cells and 1.0 between rows; the label of a glyph goes into the
  // gap below its cell.
  constexpr double width = 1.0, height = 1.2, pitch_x = 1.6, pitch_y = 2.2;
  // The last four rows hold the same characters, so a column shows one character in the plain font
  // and in each symbol font.
  const struct {
    int font;
    std::string characters;
  } rows[] = {{1, "0123456789"},       {1, "ABCDEFGHIJKLM"},    {1, "NOPQRSTUVWXYZ"},   {1, "$()-.=|ijlmns"},
              {1001, "$()-.=|ijlmns"}, {1002, "$()-.=|ijlmns"}, {1003, "$()-.=|ijlmns"}};
  double y = 0;
  for (const auto& [font, characters] : rows) {
    // By the 0.6 estimate in write(), the longest name, "font 1001", runs from -2.2 to -0.31 and
    // so ends before the first cell.
    picture.label(-2.2, y + 0.3, 0.35, "font " + std::to_string(font));
    double x = 0;
    for (const char character : characters) {
      picture.rectangle(x, y, width, height);
      // The glyph gets the same corner and size as the frame just drawn, so a stroke that leaves
      // its box can be seen.
      picture.add(kriges::draw_glyph(character, width, height, font, iges_genpoint3(x, y, 0)), "#1030a0");
      picture.label(x + 0.05, y - 0.35, 0.3, escaped(character));
      x += pitch_x;
    }
    // y points up in the model, so each further row lies lower; the seventh is at -13.2.
    y -= pitch_y;
  }
}

// Each form in a column, on leaders of two segments that leave their arrowheads to the right, upwards and at 30
// degrees, one row to a direction.
void draw_arrowheads(Picture& picture) {
  // A leader reaches at most 5 units to the right of its head or above it, so neighbouring ones do
  // not meet.
  constexpr double pitch = 9;
  const KORMPoint2D directions[] = {{1, 0}, {0, 1}, {std::cos(korm::pi / 6), std::sin(korm::pi / 6)}};
  kriges::test::IgesFile file;
  std::vector<int> leaders;
  for (int form = 0; form <= 12; ++form)
    for (int row = 0; row < 3; ++row) {
      const KORMPoint2D head(form * pitch, -row * pitch);
      const KORMPoint2D bend = head + directions[row] * 5;
      // The second segment turns away from the first: the upward leader goes on to the right, the
      // other two upwards.
      const KORMPoint2D tail = bend + (row == 1 ? KORMPoint2D(2, 0) : KORMPoint2D(0, 2));
      std::ostringstream record;
      record << "214,2,1.2,0.6,0," << head.x << ',' << head.y << ',' << bend.x << ',' << bend.y << ',' << tail.x << ','
             << tail.y;
      // The form belongs to the directory entry, not to the record, so it is passed separately.
      // The number returned is needed to read the leader back.
      leaders.push_back(file.add(record.str(), {.form = form}));
    }
  // Built when all records are in. The leaders pass through the reader, as they would from a real
  // file.
  kriges::test::ScannedFile scanned(file);
  for (const int de : leaders) {
    const auto leader = scanned.read<iges_leader_214>(de);
    picture.add(ir_leader_to_curves(leader), "#1030a0");
    // Only the first row has its heads at y = 0, so each column is labelled once, above the
    // leader, whose tail ends at y = 2.
    if (leader->head().y == 0) picture.label(leader->head().x, 4, 1.0, "form " + std::to_string(leader->form()));
  }
}

// Each type's conversion. 204 has none.
Curves wires_of(int type, int de, iges_scan& scan) {
  using namespace kriges::entity_type;
  // A type without a case gives an empty list, for which the picture adds nothing.
  switch (type) {
    case angular_dimension: return ir_angulardim_to_curves(make_handle<iges_angulardim_202>(de, scan));
    case diameter_dimension: return ir_diameterdim_to_curves(make_handle<iges_diameterdim_206>(de, scan));
    case general_label: return ir_generallabel_to_curves(make_handle<iges_generallabel_210>(de, scan));
    case general_note: return ir_generalnote_to_curves(make_handle<iges_generalnote_212>(de, scan));
    case leader: return ir_leader_to_curves(make_handle<iges_leader_214>(de, scan));
    case linear_dimension: return ir_lineardim_to_curves(make_handle<iges_lineardim_216>(de, scan));
    case ordinate_dimension: return ir_oordinatedim_to_curves(make_handle<iges_oordinatedim_218>(de, scan));
    case point_dimension: return ir_pointdim_to_curves(make_handle<iges_pointdim_220>(de, scan));
    case radius_dimension: return ir_radiusdim_to_curves(make_handle<iges_radiusdim_222>(de, scan));
    case general_symbol: return ir_generalsymbol_to_curves(make_handle<iges_generalsymbol_228>(de, scan));
    case sectioned_area: return ir_sectionarea_to_curves(make_handle<iges_sectionarea_230>(de, scan));
    default: return {};
  }
}

// False means that the scan did not succeed. An entity that cannot be drawn is no failure; it is
// left out.
bool draw_file(Picture& picture, const std::string& path) {
  // Binary mode hands the scanner the bytes as they are, line ends included.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  kriges::test::ScannedFile file(text.str());
  if (file.status != kriges::scan_ok) return false;
  iges_scan& scan = file.scan;
  // A directory entry takes two lines of the file, so the entries have the odd numbers 1, 3, 5 and
  // so on.
  for (int de = 1; scan.IsValidDE(de); de += 2) {
    const kriges::ScannedEntry entry = scan.entry(de);
    // A dependent entity, such as a member of a composite curve, is drawn through its parent;
    // drawn here as well, it would appear twice.
    if (entry.subordinate_switch != 0) continue;
    if (is_annotation_type(entry.type))
      picture.add(wires_of(entry.type, de, scan), "#1030a0");
    else if (is_curve_type(entry.type))
      picture.add(ir_get_curve(de, scan), "#a0a0a0");
  }
  return true;
}

}  // namespace

// Returns 0 when the picture was drawn, 1 for a file that cannot be read and 2 for a wrong number
// of arguments.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: draw_annotations glyphs|arrowheads|FILE.igs OUT.svg\n";
    return 2;
  }
  const std::string what = argv[1];
  Picture picture;
  // The two words are compared before anything is taken for a path, so a file named just "glyphs"
  // has to be given as "./glyphs".
  if (what == "glyphs") {
    draw_glyphs(picture);
    picture.write(argv[2], 900, /*mark_starts=*/true);
  } else if (what == "arrowheads") {
    draw_arrowheads(picture);
    picture.write(argv[2], 1600, /*mark_starts=*/false);
  } else {
    // The output is opened only after the file was read, so a failure leaves an existing picture
    // untouched.
    if (!draw_file(picture, what)) {
      std::cerr << what << ": cannot be read\n";
      return 1;
    }
    picture.write(argv[2], 1600, /*mark_starts=*/false);
  }
  return 0;
}
