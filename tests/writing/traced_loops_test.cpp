// Loops on surfaces that close on themselves, written with the curves in parameter space that they need or that are
// asked for, and read back from the file as a receiver reads them.

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "entities/fetch.h"
#include "entities/surfaces/parameter_chart.h"
#include "entities/type_sets.h"
#include "geometry/curve_tag.h"
#include "geometry/pcurve_tag.h"
#include "geometry/surface_tag.h"
#include "plugin/entry_points.h"
#include "tests/support/geometry_samples.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/model_shapes.h"
#include "tests/support/process_state.h"
#include "topology/parameter_box.h"

namespace kriges::test {
namespace {

// Closes each end of a face that goes round an axis with a plane, so that the face and its ends make a solid.
void close_ends(Model& model, Item* shell, const Item& loop) {
  for (const Item* coedge : loop.children) {
    Item* edge = coedge->edge;
    if (!edge->curve || edge->children.size() != 1) continue;
    const Gk_Domain& domain = edge->domain;
    const KORMBaseCurve3D& curve = *edge->curve;
    const KORMPoint3D centre = (curve.eval(domain.at(0)) + curve.eval(domain.at(0.5))) * 0.5;
    const KORMPoint3D x = curve.eval(domain.at(0)) - centre, y = curve.eval(domain.at(0.25)) - centre;
    Item* end = model.add_face(shell, make_handle<Gk_Plane3>(centre, x, y), true, Gk_Span({-1, -1}, KORMPoint2D(1, 1)));
    model.add_loop(end, {{edge, !coedge->forward}}, true);
  }
}

// A cubic that rises along `up` from `foot` and bows `out`, away from the axis, on the way.
KORMBaseCurve3DHandle bowed_profile(const KORMPoint3D& foot, const KORMPoint3D& up, const KORMPoint3D& out) {
  KORMPolygonWeight3D polygon;
  for (const double rise : {0.0, 1.0, 2.0, 3.0})
    polygon.emplace_back(foot + up * rise + out * (rise == 1 || rise == 2 ? 1.0 : 0.0), 1, false);
  return make_handle<KORMBSCurve3D>(KORMBSplineDef3D(Gk_Partition(3, {0, 0, 0, 1, 1, 1}, false), polygon, false));
}

class TracedLoops : public FreshProcess {
 protected:
  TracedLoops() { KORMIgesLoader(); }
  ~TracedLoops() override { KORMIgesUnloader(); }
};

// The numbers of a record, its type first.
// A loop of a written file that has curves in parameter space: its surface, the model-space curves of the loop, and
// the curves in parameter space in the loop's order. In a 508 each edge's curve in parameter space runs with the
// edge's curve, which it follows at each of that curve's parameters, and `against` tells which the loop takes the other
// way; `paired` names that curve, or 0 where there is none to follow.
struct ParameterLoop {
  int surface = 0;
  std::vector<int> model, parameter;
  std::vector<int> paired;
  std::vector<bool> against;
};

std::vector<ParameterLoop> parameter_loops(const std::string& text) {
  std::map<int, std::vector<double>> at;
  for (const WrittenEntity& entity : parse_entities(text)) at[entity.de] = numbers_of(entity.record);
  const auto members = [&](int composite) {
    std::vector<int> curves;
    if (composite == 0) return curves;
    const std::vector<double>& record = at.at(composite);
    if (record[0] != 102) return std::vector<int>{composite};
    for (int i = 0; i < int(record[1]); ++i) curves.push_back(int(record[2 + i]));
    return curves;
  };
  std::vector<ParameterLoop> loops;
  for (const auto& [de, record] : at) {
    if (record[0] == 144)  // 144, PTS, N1, N2, PTO, PTI...
      for (std::size_t i = 4; i < record.size(); ++i) {
        const std::vector<double>& curve = at.at(int(record[i]));  // 142, CRTN, SPTR, BPTR, CPTR, PREF
        if (curve[3] != 0) loops.push_back({int(record[1]), members(int(curve[4])), members(int(curve[3]))});
      }
    if (record[0] == 143)  // 143, TYPE, SPTR, N, BDPT...
      for (std::size_t i = 4; i < record.size(); ++i) {
        const std::vector<double>& boundary =
            at.at(int(record[i]));  // 141, TYPE, PREF, SPTR, N, CRVPT, SENSE, K, PSCPT
        if (boundary[7] > 0) loops.push_back({int(record[2]), members(int(boundary[5])), members(int(boundary[8]))});
      }
    if (record[0] == 510)  // 510, SURF, N, OF, LOOP...
      for (std::size_t i = 4; i < record.size(); ++i) {
        const std::vector<double>& uses =
            at.at(int(record[i]));  // 508, N, then TYPE, EDGE, NDX, OF, K, (ISOP, CURV)...
        if (is_one_of(int(at.at(int(record[1]))[0]), 108, 190)) continue;  // the ends of a solid
        ParameterLoop loop{int(record[1]), {}, {}, {}, {}};
        for (std::size_t entry = 2; entry < uses.size(); entry += 5 + 2 * std::size_t(uses[entry + 4])) {
          const bool is_edge = uses[entry] == 0;
          const int edge_curve = is_edge ? int(at.at(int(uses[entry + 1]))[2 + 5 * (int(uses[entry + 2]) - 1)]) : 0;
          if (is_edge) loop.model.push_back(edge_curve);
          for (int k = 0; k < int(uses[entry + 4]); ++k) {
            loop.parameter.push_back(int(uses[entry + 6 + 2 * k]));
            loop.paired.push_back(edge_curve);
            loop.against.push_back(is_edge && uses[entry + 3] == 0);
          }
        }
        if (!loop.parameter.empty()) loops.push_back(loop);
      }
  }
  return loops;
}

// Each face 510 of a written file: its surface's type and form, and whether any of its loops has curves in parameter
// space.
struct WrittenFace {
  int type, form;
  bool has_parameters;
};

std::vector<WrittenFace> written_faces(const std::string& text) {
  std::map<int, WrittenEntity> at;
  for (const WrittenEntity& entity : parse_entities(text)) at[entity.de] = entity;
  std::vector<WrittenFace> faces;
  for (const auto& [de, entity] : at) {
    if (entity.type != 510) continue;
    const std::vector<double> face = numbers_of(entity.record);  // 510, SURF, N, OF, LOOP...
    const WrittenEntity& surface = at.at(int(face[1]));
    bool has_parameters = false;
    for (std::size_t i = 4; i < face.size(); ++i) {
      const std::vector<double> uses = numbers_of(at.at(int(face[i])).record);
      for (std::size_t entry = 2; entry < uses.size(); entry += 5 + 2 * std::size_t(uses[entry + 4]))
        has_parameters |= uses[entry + 4] > 0;
    }
    faces.push_back({surface.type, surface.form, has_parameters});
  }
  return faces;
}

// Whether every curve of a written loop in parameter space lies, point by point, on the loop's model-space curves
// where the written surface takes it, and each starts where the one before it ends; empty if so, else the fault. Fills
// `spans` with the share of a turn that the loop spans along each angle whose bounds are a whole turn.
std::string check_loop(const std::string& text, const ParameterLoop& loop, std::vector<double>& spans) {
  ScannedFile scanned(text);
  const IGES_SurfaceTag surface(ir_get_surface(loop.surface, scanned.scan));
  if (!surface.isDefined()) return "no surface";
  const Gk_BiLinMap to_kernel = to_kernel_parameters(surface);
  std::vector<IGES_CurveTag> model;
  for (const int de : loop.model) model.emplace_back(ir_get_curve(de, scanned.scan));
  KORMBox3D box;
  for (const IGES_CurveTag& curve : model)
    for (int i = 0; i <= 8; ++i) box.add(curve.eval(curve.getDomain().at(i / 8.0)));
  const double slack = 1e-4 * (1 + box.diagonal());
  const auto distance_to_model = [&](const KORMPoint3D& point) {
    double nearest = HUGE_VAL;
    for (const IGES_CurveTag& curve : model) {
      const Gk_Domain domain = curve.getDomain();
      const Gk_Domain range = curve.principalRange();
      const double t = curve.invert(point), turn = range.isPeriodic() ? range.length() : 0;
      for (const double at : {t, t - turn, t + turn})
        if (domain.isContained(at)) nearest = std::min(nearest, curve.eval(at).DistanceTo(point));
      nearest = std::min({nearest, curve.start_point().DistanceTo(point), curve.end_point().DistanceTo(point)});
    }
    return nearest;
  };
  std::vector<KORMPoint2D> chain;
  for (std::size_t k = 0; k < loop.parameter.size(); ++k) {
    const int de = loop.parameter[k];
    const IGES_PCurveTag curve(ir_get_curve(de, scanned.scan));
    const Gk_Domain domain = curve.getDomain();
    if (k < loop.paired.size() && loop.paired[k] != 0) {
      const IGES_CurveTag edge(ir_get_curve(loop.paired[k], scanned.scan));
      const Gk_Domain range = edge.getDomain();
      if (std::abs(domain.low() - range.low()) > 1e-9 * (1 + std::abs(range.low())) ||
          std::abs(domain.high() - range.high()) > 1e-9 * (1 + std::abs(range.high())))
        return "curve " + std::to_string(de) + " runs over [" + std::to_string(domain.low()) + ", " +
               std::to_string(domain.high()) + "], its edge's over [" + std::to_string(range.low()) + ", " +
               std::to_string(range.high()) + "]";
      for (int i = 0; i <= 8; ++i) {
        const double t = range.at(i / 8.0);
        if (const double off = surface.eval(to_kernel.apply(curve.eval(t))).DistanceTo(edge.eval(t)); off > slack)
          return "curve " + std::to_string(de) + " at " + std::to_string(t) + " lies " + std::to_string(off) +
                 " off its edge's curve there";
      }
    }
    const bool against = k < loop.against.size() && loop.against[k];
    const auto in_loop = [&](double share) { return curve.eval(domain.at(against ? 1 - share : share)); };
    if (!chain.empty() && chain.back().DistanceTo(in_loop(0)) > 1e-6 * (1 + chain.back().Length()))
      return "curve " + std::to_string(de) + " starts away from the end of the one before it";
    for (int i = 0; i <= 64; ++i) {
      const KORMPoint2D uv = in_loop(i / 64.0);
      const double off = distance_to_model(surface.eval(to_kernel.apply(uv)));
      if (off > slack)
        return "curve " + std::to_string(de) + " at " + std::to_string(uv.x) + ", " + std::to_string(uv.y) + " lies " +
               std::to_string(off) + " off its model-space curves";
      chain.push_back(uv);
    }
  }
  if (chain.front().DistanceTo(chain.back()) > 1e-6 * (1 + chain.front().Length())) return "the loop does not close";
  const ParameterChart chart = chart_of(*surface.getSurface());
  for (int parameter = 0; parameter < 2; ++parameter) {
    const ChartAxis& axis = chart.axis(parameter);
    if (!axis.closes() || std::abs(axis.bounds.length() - axis.period) > 1e-9 * axis.period) continue;
    const auto [low, high] =
        std::minmax_element(chain.begin(), chain.end(),
                            [&](const KORMPoint2D& p, const KORMPoint2D& q) { return p[parameter] < q[parameter]; });
    spans.push_back(((*high)[parameter] - (*low)[parameter]) / axis.period);
  }
  return "";
}

// Each surface that closes on itself, written under each of its faces in turn: one that covers the whole surface, whose
// loop runs along its seams; one from a seam half way round; and one that crosses the seam without running along it.
// Curves in parameter space go with a loop under the defaults only where its model-space curves run along one seam
// and back and so leave its side open, as on a whole sphere, and on a free-form surface where it passes a pole or runs
// along seams alone: a loop along the seam of one whose turn has no pole, as of a turned spline, that also runs
// elsewhere is bounded by its model-space curves. When they are asked for everywhere, every loop gets them that can
// have them: a loop that crosses a seam of the written surface cannot, since it would leave the surface's parameters.
// Every curve written is marked as one in parameter space, lies on the loop's model-space curves where the written
// surface takes it, a solid's edge's curve follows the edge's own at each of that curve's parameters, whichever way the
// loop takes the edge, and the loop spans the share of the surface's turn that the face does: as a solid's loop on 192
// to 198, 120 and 128, and as faces on 120s and 128s. A solid written without reference directions has them all the
// same on each surface whose loops get such curves.
TEST_F(TracedLoops, GivesALoopCurvesInParameterSpaceOnlyWhereItNeedsThemOrAsksAndThenWhole) {
  using korm::pi, korm::two_pi, korm::half_pi;
  const KORMPoint3D origin(3, -2, 5), a = KORMPoint3D(2, 1, 2) / 3, b = KORMPoint3D(-2, 2, 1) / 3,
                                      c = a.VectorProduct(b);
  const KORMEllipseDef3D circle(origin, a * 4, b * 4);
  struct Kind {
    const char* name;
    Gk_BaseSurface3Handle surface;
    int angle;                    // the framework's parameter that turns about the axis
    Gk_Domain along, whole_turn;  // the other parameter over the face, and the angle's principal range
    // Whether the whole face needs curves in parameter space under the defaults; on a free-form surface, whether
    // every face that runs along a seam and through a pole does.
    bool needs;
    // Whether the surface of a solid has its seams where the face has its own. A torus 198 starts the angle about its
    // tube on the outer side, where the face's loop does not run, and crosses it.
    bool seams_in_solid = true;
    bool free_form = false;
  };
  const Kind kinds[] = {
      {"cylinder", make_handle<Gk_Cone3>(circle, 1, 0, 2, true), 1, Gk_Domain(1, 4), Gk_Domain(0, two_pi), false},
      {"frustum", make_handle<Gk_Cone3>(circle, 0.8, 0.6, 1, false), 1, Gk_Domain(-2, 5), Gk_Domain(0, two_pi), false},
      {"sphere", make_handle<Gk_Ellipsoid3>(origin, a * 5, b * 5, c * 5), 0, Gk_Domain(-half_pi, half_pi),
       Gk_Domain(0, two_pi), true},
      {"ring", make_handle<Gk_Torus3>(origin, c, a * 6, 2, true), 0, Gk_Domain(-pi, pi), Gk_Domain(0, two_pi), false,
       false},
      {"spun circle",
       make_handle<Gk_SpunSurface3>(make_handle<KORMEllipse3D>(origin + a * 7, a * 2, c * 2), origin, c, a,
                                    Gk_Domain(0, two_pi)),
       1, Gk_Domain(0, two_pi), Gk_Domain(0, two_pi), false},
      {"spun line",
       make_handle<Gk_SpunSurface3>(line(origin + a, origin + a * 3 + c).curve, origin, c, a, Gk_Domain(1, 4)), 1,
       Gk_Domain(1, 4), Gk_Domain(0, two_pi), false},
      {"spun spline", make_handle<Gk_SpunSurface3>(bowed_profile(origin + a * 2, c, a), origin, c, a, Gk_Domain(0, 1)),
       1, Gk_Domain(0, 1), Gk_Domain(0, two_pi), false, true, true},
      {"periodic spline sphere", make_handle<Gk_BSSurface3>(sphere_net()), 0, Gk_Domain(0, 2), Gk_Domain(0, 4), true,
       true, true},
  };
  enum Face { Whole, Half, Across };
  struct Form {
    const char* name;
    bool solid, bounded, splines;
    bool plain = false;  // its analytic surfaces without their reference directions
  };
  const Form forms[] = {
      {"faces", false, false, false},
      {"bounded faces", false, true, false},
      {"a solid", true, false, false},
      {"spline faces", false, false, true},
      {"a solid on plain surfaces", true, false, false, true},
  };
  for (const Kind& kind : kinds)
    for (const Face face : {Whole, Half, Across})
      for (const Form& form : forms)
        for (const int everywhere : {0, 1}) {
          if (form.solid && face != Whole) continue;  // only a whole face closes with its ends
          SCOPED_TRACE(testing::Message()
                       << kind.name << ", face " << face << ", " << form.name << ", preference " << everywhere);
          const Gk_Domain& turn = kind.whole_turn;
          const Gk_Domain angles = face == Whole  ? turn
                                   : face == Half ? Gk_Domain(turn.low(), turn.middle())
                                                  : Gk_Domain(turn.low() - 1, turn.low() + 1);
          const Gk_Span box = kind.angle == 0 ? Gk_Span(angles, kind.along) : Gk_Span(kind.along, angles);
          const auto model = make_handle<Model>();
          Item* body = model->add_body();
          Item* shell = form.solid ? model->add_lump(body) : model->add(KORMBRepExporter::KORMBRepTypeShell, body);
          Item* loop = add_closed_face(*model, shell, kind.surface, box, true)->children.front();
          if (form.solid) close_ends(*model, shell, *loop);
          const Model::Written written = model->write({{"TranslateSolidBodies", form.solid},
                                                       {"TranslateSheetsAsBoundedSurface", form.bounded},
                                                       {"ConvertAnalyticalSurfacesToSpline", form.splines},
                                                       {"TranslateSolidSurfsAsParametricSurf", !form.plain},
                                                       {"2DCurvePreference", everywhere},
                                                       {"TrimCurveWritePreference", everywhere ? 1 : 3}});
          ASSERT_EQ(written.result, KORIResult::Ok);
          const std::vector<ParameterLoop> loops = parameter_loops(written.text);
          const bool traceable = face != Across && (kind.seams_in_solid || !form.solid);
          const bool needed = kind.needs && (face == Whole || kind.free_form);
          EXPECT_EQ(loops.size(), traceable && (everywhere || needed) ? 1u : 0u);
          // Curves in parameter space mean the same to every receiver only on a surface with its reference direction:
          // one written without it where the options say so has it wherever its face's loops get them, and keeps
          // without it where none is asked for or needed.
          if (form.plain)
            for (const WrittenFace& written_face : written_faces(written.text)) {
              if (!is_one_of(written_face.type, 190, 192, 194, 196, 198)) continue;
              const int least = written_face.has_parameters ? 1 : 0, most = everywhere ? 1 : least;
              EXPECT_THAT(written_face.form, testing::AllOf(testing::Ge(least), testing::Le(most)))
                  << written_face.type;
            }
          std::map<int, std::string> status;
          for (const WrittenEntity& entity : parse_entities(written.text)) status[entity.de] = entity.status;
          for (const ParameterLoop& loop : loops) {
            for (const int de : loop.parameter) EXPECT_EQ(status.at(de).substr(4, 2), "05") << "use of curve " << de;
            std::vector<double> spans;
            ASSERT_EQ(check_loop(written.text, loop, spans), "");
            if (spans.empty()) continue;                  // a B-spline surface's chart tells no turn
            const double share = face == Half ? 0.5 : 1;  // of a turn about the axis; the tube's is whole
            EXPECT_NEAR(*std::min_element(spans.begin(), spans.end()), share, 1e-6);
            for (const double span : spans)
              EXPECT_TRUE(std::abs(span - share) < 1e-6 || std::abs(span - 1) < 1e-6) << span;
          }
        }
}

}  // namespace
}  // namespace kriges::test
