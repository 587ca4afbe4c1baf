/*
 * Checks that the curve, parameter-curve and surface views give the framework the same answers as
 * the tags that they wrap. Each test scans one small file, makes a tag from an entity, puts a view
 * over it and compares the two, or compares the view with values worked out by hand. Tag and view
 * share state, so a change to the tag is seen through the view, while a move applied to the view
 * must leave the geometry where it was.
 */
#include "geometry/base_views.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "entities/fetch.h"
#include "tests/support/geometry_samples.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

using namespace kriges::test;

namespace {

// Gathers what a formatter writes, so that the dumps can be compared as text.
struct Text : KORMOutputStream {
  void write(std::string_view more) override { text += more; }
  std::string text;
};

// The members are initialised in the order in which they stand: `file` first, then the entities
// added to it, and `scanned` last, as it has to read the finished file.
class BaseViews : public StartedEngine {
 protected:
  IgesFile file;
  const int line = file.add(110, {0, 0, 0, 3, 0, 0});
  const int arc = file.add(100, {0, 0, 0, 1, 0, 0, 1});
  // The point and the direction are added before the plane that refers to them, since its
  // parameters are their DE numbers. They give the plane z = 1.
  const int plane = file.add(190, {static_cast<double>(file.add(116, {0, 0, 1}, {.status = dependent})),
                                   static_cast<double>(file.add(123, {0, 0, 1}, {.status = dependent}))});
  ScannedFile scanned{file};
};

TEST_F(BaseViews, ACurveViewAnswersAsItsTagAndRefusesToBeMoved) {
  const auto tag = make_handle<IGES_CurveTag>(ir_get_curve(line, scanned.scan));
  const IGES_BaseCurve view{KORMSequenceBaseCurveHandle(tag)};
  const Gk_Domain domain = tag->getDomain();
  EXPECT_EQ(view.eval(domain.low()), KORMPoint3D(0, 0, 0));
  // The point lies off the line, so this compares how both project it and not just a parameter on
  // the curve.
  EXPECT_EQ(view.invert({2, 1, 0}), tag->invert({2, 1, 0}));
  EXPECT_EQ(view.length(domain), 3);
  EXPECT_TRUE(view.principalRange().isSame(tag->principalRange()));
  EXPECT_EQ(view.GetKORMCurveType(), KORMCurveType::Line);
  KORMBox3D seen, expected;
  EXPECT_EQ(view.GetBoundingBox(domain, seen), tag->GetBoundingBox(domain, expected));
  EXPECT_EQ(seen.high(), expected.high());

  // A value that no error can have, to show whether the view writes to it.
  double error = -1;
  const KORMBSplineDef3D spline = view.bspline(domain, 0.01, &error);
  EXPECT_EQ(spline.controlPoints().size(), tag->bspline(domain).controlPoints().size());
  EXPECT_EQ(error, -1) << "the error output is not used";

  double scale = -1;
  EXPECT_TRUE(view.GetParamScale(scale));
  EXPECT_EQ(scale, 3) << "the length of the line";
  // An arc has no such scale: the answer is false and the output keeps its -1.
  const auto round = make_handle<IGES_CurveTag>(ir_get_curve(arc, scanned.scan));
  scale = -1;
  EXPECT_FALSE(IGES_BaseCurve(KORMSequenceBaseCurveHandle(round)).GetParamScale(scale));
  EXPECT_EQ(scale, -1);

  HeardAssertions heard;
  // A second view over the same tag. Had the shift by 5 got through, the end below would be (8, 0,
  // 0) and not (3, 0, 0).
  IGES_BaseCurve moved{KORMSequenceBaseCurveHandle(tag)};
  moved.apply(KORMMorph3D(KORMAffine3D(), {5, 0, 0}, 1));
  EXPECT_THAT(heard.texts, testing::ElementsAre("Assertion failed: iges_basecurve:170"));
  EXPECT_EQ(moved.eval(domain.high()), KORMPoint3D(3, 0, 0));
}

TEST_F(BaseViews, AParameterCurveViewAnswersAsItsTagAndRefusesToBeMoved) {
  const auto tag = make_handle<IGES_PCurveTag>(ir_get_curve(line, scanned.scan));
  // The line from x = 0 to 3 now runs over [2, 4], so parameter 3 is halfway, at 1.5, and 4 is the
  // end.
  tag->setParams(2, 4);
  IGES_BasePCurve view{KORMSequenceBaseCurveHandle(tag)};
  EXPECT_EQ(view.eval(3), KORMPoint2D(1.5, 0)) << "a change of the tag shows through the view";
  HeardAssertions heard;
  view.apply(KORMMorph2D(KORMAffine2D(), {5, 0}, 1));
  EXPECT_THAT(heard.texts, testing::ElementsAre("Assertion failed: iges_basepcurve:145"));
  EXPECT_EQ(view.eval(4), KORMPoint2D(3, 0));
}

TEST_F(BaseViews, ASurfaceViewAnswersAsItsTagAndIgnoresAMove) {
  const auto tag = make_handle<IGES_SurfaceTag>(ir_get_surface(plane, scanned.scan));
  ASSERT_TRUE(tag->isDefined());
  IGES_BaseSurface view(tag);
  EXPECT_TRUE(view.isAnalytic());
  const Gk_Span span{Gk_Domain(0, 2), Gk_Domain(0, 3)};
  // The net and the box are the tag's, also through the framework's surface; the iso-curves the framework's own.
  const KORMBSplineNetDef3D net = view.bspline(span);
  EXPECT_EQ(net.controlPoints().points(), tag->bspline(span).controlPoints().points());
  // An output of the framework's call, which must be filled in beside the net.
  Gk_SurfApproxInfoHandle reached;
  EXPECT_TRUE(static_cast<const Gk_BaseSurface3&>(view).bspline(span, nullptr, &reached).isDefined());
  EXPECT_TRUE(reached);
  KORMBox3D seen;
  ASSERT_TRUE(static_cast<const Gk_BaseSurface3&>(view).GetBoundingBox(span, seen).IsSuccess());
  // The four corners of the span are enough, because a plane's patch lies within the hull of its
  // corners.
  for (const KORMPoint2D& corner : {KORMPoint2D(0, 0), KORMPoint2D(2, 0), KORMPoint2D(0, 3), KORMPoint2D(2, 3)})
    EXPECT_TRUE(seen.isContained(view.eval(corner))) << corner.x << ", " << corner.y;
  // Without a surface there is neither, where the framework would make up a net from the points that it evaluates.
  const IGES_BaseSurface none(make_handle<IGES_SurfaceTag>());
  EXPECT_FALSE(none.bspline(span).isDefined());
  EXPECT_TRUE(none.GetBoundingBox(span, seen).IsFailure());
  // With `true` the second parameter is held at 1 and the curve runs along the first, so its point
  // at 2 is the surface's at (2, 1).
  const KORMBaseCurve3DHandle iso = static_cast<const Gk_BaseSurface3&>(view).isoCurve(true, 1, Gk_Domain(0, 2));
  ASSERT_TRUE(iso);
  EXPECT_TRUE(is_near(iso->eval(2), view.eval({2, 1})));
  // The copy comes back as a bare pointer that the caller has to delete.
  const std::unique_ptr<IGES_BaseSurface> copied(view.copy());
  ASSERT_TRUE(copied);
  copied->traverse(nullptr);  // over the tag's copy, which is none
  const KORMPoint3D before = view.eval({1, 1});
  view.apply(KORMMorph3D(KORMAffine3D(), {5, 0, 0}, 1));
  EXPECT_EQ(view.eval({1, 1}), before);
}

TEST_F(BaseViews, AViewDumpsNothingWhereItsTagDescribesItsGeometry) {
  const auto curve = make_handle<IGES_CurveTag>(ir_get_curve(line, scanned.scan));
  const auto parameter_curve = make_handle<IGES_PCurveTag>(ir_get_curve(arc, scanned.scan));
  const auto surface = make_handle<IGES_SurfaceTag>(ir_get_surface(plane, scanned.scan));
  // The three tags write into one text, whose length is taken after each, so the growing lengths
  // prove that none of them was silent. Otherwise the empty text of the views would say little.
  Text of_tags, of_views;
  KORMStreamFormatter tags, views;
  tags.installOutputStream(&of_tags);
  views.installOutputStream(&of_views);
  curve->dump(tags);
  const std::size_t after_curve = of_tags.text.size();
  parameter_curve->dump(tags);
  const std::size_t after_parameter_curve = of_tags.text.size();
  surface->dump(tags);
  EXPECT_GT(after_curve, 0u);
  EXPECT_GT(after_parameter_curve, after_curve);
  EXPECT_GT(of_tags.text.size(), after_parameter_curve);

  IGES_BaseCurve(KORMSequenceBaseCurveHandle(curve)).dump(views);
  IGES_BasePCurve(KORMSequenceBaseCurveHandle(parameter_curve)).dump(views);
  EXPECT_EQ(of_views.text, "");
}

}  // namespace
