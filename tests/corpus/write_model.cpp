// write_model NAME OUT [OPTION=VALUE]...: writes a hand-built model, and prints as JSON what it should measure.
// examples/bracket.igs is `write_model bracket OUT TranslateSolidBodies=true TranslateAttributes=true`, translated
// by `iges-host --write TranslateSolidBodies=true --write TranslateSolidAsSheets=false --write
// TranslateAttributes=true` so that its Global section names it.

#include <cctype>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>

#include "plugin/entry_points.h"
#include "tests/support/model_shapes.h"

namespace {

using namespace kriges::test;
using korm::pi, korm::half_pi, korm::two_pi;
using Measures = std::map<std::string, double>;

// An L-shaped plate with round ends and two bores.
Measures bracket(Model& model) {
  Item* body = model.add_body();
  body->name = "BRACKET";
  body->color = {{0.5, 0.5, 0.5, 0}};
  const Path outline = {line({0, 0, 0}, {60, 0, 0}),      arc({60, 10, 0}, 10, -half_pi, half_pi),
                        line({60, 20, 0}, {20, 20, 0}),   arc({20, 30, 0}, 10, -half_pi, -pi),
                        line({10, 30, 0}, {10, 50, 0}),   arc({0, 50, 0}, 10, 0, pi),
                        line({-10, 50, 0}, {-10, 10, 0}), arc({0, 10, 0}, 10, pi, 3 * half_pi)};
  extrude(model, model.add_lump(body), {outline, {arc({60, 10, 0}, 4, two_pi, 0)}, {arc({0, 50, 0}, 4, two_pi, 0)}}, 6);
  const double face = 2000 + 68 * pi, rim = 160 + 46 * pi;
  return {{"volume", 6 * face}, {"area", 2 * face + 6 * rim}, {"solids", 1}};
}

double length_of(const Stretch& stretch) {
  constexpr int steps = 4000;
  double length = 0;
  for (int i = 0; i < steps; ++i) length += (stretch.at((i + 1.0) / steps) - stretch.at(double(i) / steps)).Length();
  return length;
}

// The area of a face over the whole of `box`, summed over a fine grid.
double area_over(const Gk_BaseSurface3& surface, const Gk_Span& box) {
  constexpr int steps = 200;
  double area = 0;
  for (int cell = 0; cell < steps * steps; ++cell) {
    Gk_Flat3 flat;
    surface.eval({box.u().at((cell / steps + 0.5) / steps), box.v().at((cell % steps + 0.5) / steps)}, &flat);
    area += flat.du.VectorProduct(flat.dv).Length() * box.u().length() * box.v().length() / (steps * steps);
  }
  return area;
}

// A frustum of a cone on an elliptical base: its side, and a plane at either end on the side's rims. Answers its
// volume and its area.
std::pair<double, double> add_elliptic_frustum(Model& model, Item* shell) {
  const KORMEllipseDef3D base({70, 0, 0}, {5, 0, 0}, {0, 3, 0});
  const auto cone = make_handle<Gk_Cone3>(base, 0.8, 0.6, 1, false);  // going down by 0.8 and out by 0.6 per unit
  const Gk_Span box(Gk_Domain(0, 2), Gk_Domain(0, two_pi));
  const std::vector<Item*>& uses = add_closed_face(model, shell, cone, box, true)->children.front()->children;
  // The loop runs up the seam, round the far rim, down the seam and back round the near rim.
  for (const auto& [use, normal] : {std::pair(uses[1], -1.0), std::pair(uses[3], 1.0)}) {
    const KORMPoint3D centre = use->edge->curve->eval(0) + use->edge->curve->eval(korm::pi);
    const auto plane = make_handle<Gk_Plane3>(centre * 0.5, KORMPoint3D(1, 0, 0), KORMPoint3D(0, 1, 0));
    Item* cap = model.add_face(shell, plane, normal > 0);
    model.add_loop(cap, {{use->edge, false}}, true);
  }
  const double near = 15 * pi, far = near * 1.24 * 1.24, height = 1.6;
  return {height / 3 * (near + far + std::sqrt(near * far)), near + far + area_over(*cone, box)};
}

// Five lumps: a hollow cube, an elliptic prism, a parabolic one, an elliptic cylinder and an elliptic frustum.
Measures add_lumps(Model& model, Item* body) {
  Item* hollow = model.add_lump(body);
  extrude(model, hollow, {square({0, 0, 0}, 10)}, 10);
  Item* cavity = model.add(KORMBRepExporter::KORMBRepTypeShell, hollow->parent);
  extrude(model, cavity, {{arc({5, 5, 2}, 3, 0, two_pi)}}, 5);
  turn_inside_out(cavity);
  const Stretch half_ellipse = ellipse({30, 0, 0}, {6, 0, 0}, {0, 3, 0}, 0, pi);
  extrude(model, model.add_lump(body), {{half_ellipse, line({24, 0, 0}, {36, 0, 0})}}, 4);
  const Stretch bow = parabola({6, 20, 0}, {3, 28, 0}, {0, 20, 0});
  extrude(model, model.add_lump(body), {{line({0, 20, 0}, {6, 20, 0}), bow}}, 5);
  const Stretch whole_ellipse = ellipse({50, 0, 0}, {5, 0, 0}, {0, 3, 0}, 0, two_pi);
  extrude(model, model.add_lump(body), {{whole_ellipse}}, 4);
  const double cube = 600 + 48 * pi, prism = 18 * pi + 4 * (length_of(half_ellipse) + 12),
               bow_prism = 2 * 16 + 5 * (6 + length_of(bow)), cylinder = 30 * pi + 4 * length_of(whole_ellipse);
  const auto [frustum_volume, frustum] = add_elliptic_frustum(model, model.add_lump(body));
  return {{"volume", 1000 - 45 * pi + 36 * pi + 80 + 60 * pi + frustum_volume},
          {"area", cube + prism + bow_prism + cylinder + frustum},
          {"solids", 5}};
}

Measures lumps(Model& model) {
  Measures measures = add_lumps(model, model.add_body());
  measures.erase("area");
  return measures;
}

// A turned piece: from the bottom a cone, a cylinder, a groove, a shoulder, a parabolic neck and a dome.
Measures pawn(Model& model) {
  const KORMPoint3D x(1, 0, 0), z(0, 0, 1);
  const Path path = {line({0, 0, 0}, {6, 0, 3}),
                     line({6, 0, 3}, {6, 0, 5}),
                     ellipse({6, 0, 7}, x * 2, z * 2, -half_pi, -3 * half_pi),
                     line({6, 0, 9}, {4, 0, 9}),
                     parabola({4, 0, 9}, {1, 0, 11}, {3, 0, 14}),
                     ellipse({0, 0, 14}, x * 3, z * 3, 0, half_pi)};
  revolve(model, model.add_lump(model.add_body()), path);
  Measures measures = {{"solids", 1}};
  constexpr int steps = 2000;
  for (const Stretch& stretch : path)
    for (int i = 0; i < steps; ++i) {
      const KORMPoint3D step = stretch.at((i + 1.0) / steps) - stretch.at(double(i) / steps);
      const double radius = stretch.at((i + 0.5) / steps).x;
      measures["area"] += two_pi * radius * step.Length();
      measures["volume"] += pi * radius * radius * step.z;
    }
  return measures;
}

// A face of each sense on every kind of surface, each face a sheet of its own, in new bodies or in `body`.
double add_sheets(Model& model, Item* body = nullptr) {
  constexpr int steps = 200;
  double area = 0;
  for (const auto& [name, surface, box] : patches()) {
    for (const bool forward : {true, false})
      add_patch(model, model.add(KORMBRepExporter::KORMBRepTypeShell, body ? body : model.add_body()), surface, box,
                forward);
    for (int cell = 0; cell < steps * steps; ++cell) {
      Gk_Flat3 flat;
      surface->eval({box.u().at((cell / steps + 0.5) / steps), box.v().at((cell % steps + 0.5) / steps)}, &flat);
      area += 2 * flat.du.VectorProduct(flat.dv).Length() * box.u().length() * box.v().length() / (steps * steps);
    }
  }
  return area;
}

Measures sheets(Model& model) { return {{"area", add_sheets(model)}}; }

// A wire of a line and an arc, and two free points.
void add_wire_and_points(Model& model, Item* body) {
  Item* wire = model.add(KORMBRepExporter::KORMBRepTypeWire, body);
  for (const Stretch& stretch : {line({5, 5, 0}, {10, 5, 0}), arc({10, 0, 0}, 5, half_pi, -half_pi)})
    model.add_edge(stretch, model.add_vertex(stretch.at(0)), model.add_vertex(stretch.at(1)), wire);
  for (const double x : {20, 30}) model.add_vertex({x, 0, 0}, model.add(KORMBRepExporter::KORMBRepTypeAcorn, body));
}

// A cube, a wire and free points in one body.
Measures mixture(Model& model) {
  Item* body = model.add_body();
  extrude(model, model.add_lump(body), {square({0, 0, 0}, 2)}, 2);
  add_wire_and_points(model, body);
  return {{"volume", 8}, {"area", 24}, {"solids", 1}, {"curve_length", 5 + 5 * pi}, {"points", 2}};
}

// All of it in one body: several lumps with a void, sheets on every kind of surface in both senses, a wire and points.
Measures everything(Model& model) {
  Item* body = model.add_body();
  Measures measures = add_lumps(model, body);
  measures["area"] += add_sheets(model, body);
  add_wire_and_points(model, body);
  measures.insert({{"curve_length", 5 + 5 * pi}, {"points", 2}});
  return measures;
}

KORMValue value_of(const std::string& text) {
  if (text == "true" || text == "false") return text == "true";
  if (std::isdigit(static_cast<unsigned char>(text[0]))) return std::stoi(text);
  return KORMString(text);
}

}  // namespace

int main(int count, char** arguments) {
  const std::map<std::string, Measures (*)(Model&)> builders = {{"bracket", bracket}, {"lumps", lumps},
                                                                {"pawn", pawn},       {"sheets", sheets},
                                                                {"mixture", mixture}, {"everything", everything}};
  if (count < 3 || !builders.contains(arguments[1])) return 2;
  Model::Options options;
  for (const std::string option : std::vector(arguments + 3, arguments + count))
    options.emplace_back(option.substr(0, option.find('=')), value_of(option.substr(option.find('=') + 1)));

  KORMIgesLoader();
  const auto model = make_handle<Model>();
  const Measures measures = builders.at(arguments[1])(*model);
  const Model::Written written = model->write(options);
  KORMIgesUnloader();
  std::ofstream(arguments[2], std::ios::binary) << written.text;

  std::cout.precision(12);
  const char* separator = "{";
  for (const auto& [name, value] : measures)
    std::cout << std::exchange(separator, ", ") << '"' << name << "\": " << value;
  std::cout << "}\n";
  return written.result != KORIResult::Ok;
}
