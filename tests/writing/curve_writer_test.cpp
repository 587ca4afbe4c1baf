// The curves of a source, and framework curves, as IGES curves read back by a receiver.

#include <cmath>
#include <functional>
#include <string>

#include "core/option_doc.h"
#include "entities/curves/iges_arc_100.h"
#include "entities/curves/iges_bsplinecrv_126.h"
#include "entities/curves/iges_conicarc_104.h"
#include "entities/curves/iges_line_110.h"
#include "entities/curves/points.h"
#include "geometry/curve_tag.h"
#include "korm/geometry/geometry_exporter.h"
#include "tests/support/geometry_samples.h"
#include "tests/support/process_state.h"
#include "writing/curves/curve_importer.h"
#include "writing/curves/curve_translator.h"
#include "writing/curves/pcurve_importer.h"

namespace kriges::test {
namespace {

using korm::two_pi;

class CurveWriting : public StartedEngine {};

const KORMPoint3D origin, x_axis(1, 0, 0), y_axis(0, 1, 0), z_axis(0, 0, 1);

struct Sample {
  std::string name;
  KORMBaseCurve3DHandle curve;
  Gk_Domain domain;
  int written, as_spline;  // the entity without and with a spline option
};

std::vector<Sample> samples() {
  const auto circle = make_handle<KORMEllipse3D>(KORMPoint3D(1, 2, 3), x_axis * 2, z_axis * 2);
  return {
      {"line", make_handle<KORMLine3D>(KORMPoint3D(1, 2, 3), KORMPoint3D(1, -1, 2)), {2, 5}, 110, 126},
      {"arc", circle, {0.5, 2}, 100, 126},
      {"full circle", circle, {1, 1}, 100, 126},
      {"ellipse", make_handle<KORMEllipse3D>(origin, x_axis * 3, y_axis), {0.3, 4}, 126, 126},
      {"nearly round", make_handle<KORMEllipse3D>(origin, x_axis * 3, y_axis * (3 - 1e-9)), {0.3, 4}, 100, 126},
      {"spline", make_handle<KORMBSCurve3D>(scattered_spline(3, 7, true, 5)), {0.2, 0.9}, 126, 126},
  };
}

// Where a written curve starts, ends and passes.
struct ReadBack {
  explicit ReadBack(const iges_curveHandle& curve) : tag(curve) {}
  KORMPoint3D start() const { return tag.start_point(); }
  KORMPoint3D end() const { return tag.end_point(); }
  double distance_to(const KORMPoint3D& point) const { return tag.eval(tag.invert(point)).DistanceTo(point); }
  IGES_CurveTag tag;
};

// Written with its sense false, a curve over the domain is C(-t): it runs from C(-low) to C(-high).
void expect_follows(const iges_curveHandle& written, const Sample& sample, bool sense) {
  ASSERT_TRUE(written);
  const auto at = [&](double t) { return sample.curve->eval(sense ? t : -t); };
  const Gk_Domain& domain = sample.domain;
  const ReadBack read_back(written);
  EXPECT_TRUE(is_near(read_back.start(), at(domain.low()), 1e-9));
  const double high = domain.length() > 0 ? domain.high() : domain.low() + (sense ? two_pi : -two_pi);
  EXPECT_TRUE(is_near(read_back.end(), at(high), 1e-9));
  for (const double t : steps_over({domain.low(), high}, 4)) EXPECT_LT(read_back.distance_to(at(t)), 1e-9) << t;
}

// Both writers choose the entity by the table of the curve's kinds and the options, and follow the curve.
TEST_F(CurveWriting, WritesEachKindAlongTheCurveInEitherSense) {
  for (const bool splines : {false, true}) {
    IGES_OptionDoc::setOptWriteCurvesAsSplines(splines);
    for (const Sample& sample : samples())
      for (const bool sense : {true, false}) {
        SCOPED_TRACE(sample.name + (sense ? "" : ", reversed") + (splines ? ", splines" : ""));
        const Sample source = {sample.name, sample.curve,
                               sense ? sample.domain : Gk_Domain(-sample.domain.high(), -sample.domain.low())};
        KORMGkGeometryExporter geometry;
        KORMIgesCurveImporter writer(&geometry, KORMIdentifier(sample.curve->GetNativeIdentifier()), source.domain,
                                     sense);
        EXPECT_EQ(writer.createCurve(), KORIResult::Ok);
        ASSERT_TRUE(writer.getCurve());
        EXPECT_EQ(writer.getCurve()->entity_id(), splines ? sample.as_spline : sample.written);
        expect_follows(writer.getCurve(), source, sense);

        IGES_CurveTranslator translator(source.domain);
        KORMCurve3D::Create(sample.curve, sense ? Gk_LinMap() : Gk_LinMap::negation())->traverse(&translator);
        ASSERT_TRUE(translator.getCurve());
        EXPECT_EQ(translator.getCurve()->entity_id(), writer.getCurve()->entity_id());
        expect_follows(translator.getCurve(), source, sense);
        ASSERT_TRUE(translator.getData());
      }
  }
}

// A reader leaves out a 110 with a coordinate beyond 2147483647, so such a line becomes a 126 between the same ends.
TEST_F(CurveWriting, WritesALineThatReachesFurtherThanA110MayAsASpline) {
  const KORMPoint3D start(1, 2, 3);
  struct Case {
    KORMPoint3D end;
    int written;
  };
  for (const auto& [end, written] :
       std::vector<Case>{{{2147483647.0, 0, -2147483647.0}, 110}, {{0, 2147483648.0, 0}, 126}, {{0, 0, -1e10}, 126}}) {
    const auto line = make_handle<KORMLine3D>(start, end - start);
    KORMGkGeometryExporter geometry;
    KORMIgesCurveImporter writer(&geometry, KORMIdentifier(line->GetNativeIdentifier()), {0, 1}, true);
    EXPECT_EQ(writer.createCurve(), KORIResult::Ok);
    ASSERT_TRUE(writer.getCurve());
    EXPECT_EQ(writer.getCurve()->entity_id(), written) << end.y;
    const ReadBack read_back(writer.getCurve());
    EXPECT_TRUE(is_near(read_back.start(), start));
    EXPECT_TRUE(is_near(read_back.end(), end));
  }
}

// A 126 runs where its knots reach: over the overlap with the wanted domain, over all of them where there is none,
// and a periodic one over the wanted domain as it is, round its seam as often as the domain goes, in knots of its own.
TEST_F(CurveWriting, WritesASplineOverWhatItsKnotsCover) {
  const auto open = make_handle<KORMBSCurve3D>(scattered_spline(3, 7, false, 2));
  const auto periodic = make_handle<KORMBSCurve3D>(periodic_spline());
  struct Case {
    KORMBaseCurve3DHandle curve;
    Gk_Domain wanted, written;
    bool is_periodic;
  };
  for (const auto& [curve, wanted, written, is_periodic] : std::vector<Case>{{open, {-1, 0.5}, {0, 0.5}, false},
                                                                             {open, {0.25, 3}, {0.25, 1}, false},
                                                                             {open, {2, 3}, {0, 1}, false},
                                                                             {periodic, {1, 4}, {1, 4}, true},
                                                                             {periodic, {1, 8.5}, {1, 8.5}, false},
                                                                             {periodic, {4, 17}, {4, 17}, false}}) {
    SCOPED_TRACE(testing::Message() << wanted.low() << ", " << wanted.high());
    KORMGkGeometryExporter geometry;
    KORMIgesCurveImporter writer(&geometry, KORMIdentifier(curve->GetNativeIdentifier()), wanted, true);
    writer.createCurve();
    const auto spline = handle_cast<iges_bsplinecrv_126>(writer.getCurve());
    ASSERT_TRUE(spline);
    EXPECT_DOUBLE_EQ(spline->getStartParam(), written.low());
    EXPECT_DOUBLE_EQ(spline->getEndParam(), written.high());
    EXPECT_EQ(spline->isPeriodic(), is_periodic);
    EXPECT_TRUE(is_near(ReadBack(spline).end(), curve->eval(written.high()), 1e-9));
  }
}

// A line without length is a 110 of zero length, and nothing under a spline option; a curve of no known kind is
// nothing, though the writer answers Ok.
TEST_F(CurveWriting, WritesNothingWhereThereIsNothingToWrite) {
  const auto line = make_handle<KORMLine3D>(KORMPoint3D(1, 2, 3), x_axis);
  for (const bool splines : {false, true}) {
    IGES_OptionDoc::setOptWriteCurvesAsSplines(splines);
    KORMGkGeometryExporter geometry;
    KORMIgesCurveImporter writer(&geometry, KORMIdentifier(line->GetNativeIdentifier()), {4, 4}, true);
    EXPECT_EQ(writer.createCurve(), KORIResult::Ok);
    IGES_CurveTranslator translator({4, 4});
    line->traverse(&translator);
    for (const iges_curveHandle& written : {writer.getCurve(), translator.getCurve()}) {
      EXPECT_EQ(written.IsValid(), !splines);
      if (written) {
        EXPECT_TRUE(is_near(coordinates(written->getStartPoint()), coordinates(written->getEndPoint())));
      }
    }
  }
  KORMGkGeometryExporter geometry;
  KORMIgesCurveImporter unknown(&geometry, KORMIdentifier(), {0, 1}, true);
  EXPECT_EQ(unknown.createCurve(), KORIResult::Ok);
  EXPECT_FALSE(unknown.getCurve());
  EXPECT_EQ(KORMIgesCurveImporter({0, 1}).createCurve(), KORIResult::Ok);
}

// The conic arc that both writers offer beside the circle: A x² + C y² + F = 0 in its own plane, placed by a 124.
class ConicWriter : public IGES_CurveTranslator {
 public:
  using IGES_CurveTranslator::IGES_CurveTranslator;
  using IGES_CurveTranslator::iwx_circle;
  using IGES_CurveTranslator::iwx_conic;
};

TEST_F(CurveWriting, WritesAnEllipseAsAConicArcOnRequest) {
  const KORMPoint3D centre(1, 2, 3);
  const KORMEllipseDef3D ellipse(centre, y_axis * 3, -x_axis * 2);  // normal z
  const Gk_Domain domain(0.5, 2);
  KORMIgesCurveImporter writer(domain);
  EXPECT_EQ(writer.createConicArc(3, 2, centre, y_axis, z_axis), KORIResult::Ok);
  const ConicWriter translator(domain);
  for (const iges_curveHandle& written : {writer.getCurve(), translator.iwx_conic(ellipse)}) {
    const auto conic = handle_cast<iges_conicarc_104>(written);
    ASSERT_TRUE(conic);
    EXPECT_EQ(conic->form(), 1);
    const double* coefficients = conic->getCoeff();
    EXPECT_EQ(std::vector<double>(coefficients, coefficients + 6), (std::vector<double>{4, 0, 9, 0, 0, -36}));
    const ReadBack read_back(written);
    EXPECT_TRUE(is_near(read_back.start(), ellipse.eval(domain.low())));
    EXPECT_TRUE(is_near(read_back.end(), ellipse.eval(domain.high())));
  }

  // The circle of the same translator is placed alike.
  const KORMEllipseDef3D circle(centre, y_axis * 3, -x_axis * 3);
  const iges_curveHandle arc = translator.iwx_circle(circle);
  ASSERT_EQ(arc->entity_id(), entity_type::circular_arc);
  EXPECT_TRUE(is_near(ReadBack(arc).start(), circle.eval(domain.low())));
  EXPECT_TRUE(is_near(ReadBack(arc).end(), circle.eval(domain.high())));
}

// A parameter-space curve becomes a planar 126 in the written surface's parameters, over the coedge's domain as it
// is, even beyond its knots.
TEST_F(CurveWriting, WritesAParameterCurveInTheWrittenSurfacesParameters) {
  const double coordinates[] = {0, 0, 1, 2, 3, 1}, breaks[] = {0, 1}, weights[] = {1, 0.5, 2};
  const int multiplicities[] = {2, 2};  // a clamped end has the degree's multiplicity here
  const auto pcurve =
      make_handle<KORMBSCurve2D>(KORMBSplineDef2D(2, 3, coordinates, 2, breaks, multiplicities, weights, false));
  const Gk_BiLinMap swap(Gk_LinMapExt(Gk_LinMap(2, 1), false), Gk_LinMapExt(true));  // (u, v) to (2 v + 1, u)
  KORMGkGeometryExporter geometry;
  KORMIgesPCurveImporter writer(&geometry, KORMIdentifier(pcurve->GetNativeIdentifier()), swap, {-0.5, 1.5}, false);
  ASSERT_EQ(writer.makeParamSpaceBSpline(), KORIResult::Ok);
  const auto written = handle_cast<iges_bsplinecrv_126>(writer.getCurve());
  ASSERT_TRUE(written);
  EXPECT_EQ(written->isPlanar(), 1);
  EXPECT_EQ(written->getNormal(), iges_genpoint3(0, 0, 1));
  EXPECT_DOUBLE_EQ(written->getStartParam(), -0.5);
  EXPECT_DOUBLE_EQ(written->getEndParam(), 1.5);
  EXPECT_EQ(written->getWeights(), (std::vector<double>{1, 0.5, 2}));
  const std::vector<iges_genpoint3> points = written->getCtrlPoint();
  ASSERT_EQ(points.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(points[i], iges_genpoint3(2 * coordinates[2 * i + 1] + 1, coordinates[2 * i], 0)) << i;

  EXPECT_EQ(KORMIgesPCurveImporter(nullptr, KORMIdentifier(), swap, {0, 1}, true).makeParamSpaceBSpline(),
            KORIResult::Failure);
}

}  // namespace
}  // namespace kriges::test
