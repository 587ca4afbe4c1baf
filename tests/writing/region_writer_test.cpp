#include "api/api_iges.h"
#include "core/iges_def.h"
#include "entities/surfaces/iges_bddsurf_143.h"
#include "entities/surfaces/iges_trimsurf_144.h"
#include "korm/geometry/curves.h"
#include "tests/topology/tag_fixture.h"
#include "topology/face_tag.h"
#include "writing/face_writer.h"

namespace kriges::test {
namespace {

using testing::UnorderedElementsAre;

// Regions as a kernel hands them over, with their own spans and their outer contour flagged.
class HandContour final : public Gk_Contour {
 public:
  HandContour(KORMDynamicArray<Gk_JordonHandle> pieces, bool outer) : pieces_(std::move(pieces)), outer_(outer) {}
  KORMDynamicArray<Gk_JordonHandle> getJordonList() const override { return pieces_; }
  bool getContourFlag() const override { return outer_; }

 private:
  KORMDynamicArray<Gk_JordonHandle> pieces_;
  bool outer_;
};

class HandRegion final : public Gk_Region {
 public:
  HandRegion(Gk_Surface3Handle surface, const Gk_Span& span) : surface_(std::move(surface)), span_(span) {}
  KORMDynamicArray<Gk_ContourHandle> getContourList() const override { return contours_; }
  Gk_Span getSpan() const override { return span_; }
  Gk_Surface3Handle getSurface() const override { return surface_; }

  // A piece over [0, 1] that is straight in the surface's parameters, with the model-space curve given.
  Gk_JordonHandle piece(KORMBaseCurve3DHandle curve, const KORMPoint2D& from, const KORMPoint2D& to,
                        const Gk_Domain& domain = {0, 1}) const {
    const KORMCurve2DHandle pcurve =
        KORMCurve2D::Create(make_handle<KORMLine2D>(from, to - from), Gk_Domain(0, 1).mapTo(domain));
    return make_handle<Gk_Jordon>(KORMCurve3D::Create(std::move(curve)), domain, surface_->eval(from),
                                  surface_->eval(to), surface_, pcurve);
  }
  // A contour straight in parameters through the corners, its model-space curves on the surface's iso-lines.
  void add_rectangle(const std::vector<KORMPoint2D>& corners, bool outer) {
    KORMDynamicArray<Gk_JordonHandle> pieces;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const KORMPoint2D &a = corners[i], &b = corners[(i + 1) % corners.size()];
      const bool along_u = a.y == b.y;
      const double from = along_u ? a.x : a.y, to = along_u ? b.x : b.y;
      KORMBaseCurve3DHandle iso = surface_->isoCurve(/*constant_v=*/along_u, along_u ? a.y : a.x,
                                                     Gk_Domain(std::min(from, to), std::max(from, to)));
      pieces.add(piece(std::move(iso), a, b, {from, to}));
    }
    add(std::move(pieces), outer);
  }
  void add(KORMDynamicArray<Gk_JordonHandle> pieces, bool outer) {
    contours_.add(make_handle<HandContour>(std::move(pieces), outer));
  }

 private:
  Gk_Surface3Handle surface_;
  Gk_Span span_;
  KORMDynamicArray<Gk_ContourHandle> contours_;
};

class RegionWriter : public TagTest {
 protected:
  RegionWriter() { IGES_Def::current_status = IGES_Def::Writing; }

  // The written face, read back from its file.
  IGES_FaceTagHandle round_trip(const iges_entityHandle& written) {
    const TempFile out;
    int count = 0;
    written->set_root(1);
    written->set_iges_status(IGES_INDEPENDENT);
    EXPECT_EQ(api_iges_write(out.name(), {{written}}, count), 1);
    const Entities roots = read_roots(out.text());
    EXPECT_EQ(roots.count(), 1);
    return face_over(roots.valueAt(0));
  }
};

std::vector<KORMPoint3D> corners_of_each(const IGES_FaceTag& face, int loop) {
  return corners_of(*face.getLoopAt(loop));
}

// The index of the face's loop that has a corner at `point`, or -1.
int loop_through(const IGES_FaceTag& face, const KORMPoint3D& point) {
  for (int i = 0; i < face.getNumberOfLoops(); ++i)
    for (const KORMPoint3D& corner : corners_of_each(face, i))
      if (corner.IsWithinTolerance(point)) return i;
  return -1;
}

TEST_F(RegionWriter, WritesAHoleBesideTheFlaggedOuterContourOfAPlane) {
  const auto plane =
      Gk_Surface3::Create(make_handle<Gk_Plane3>(KORMPoint3D(0, 0, 5), KORMPoint3D(1, 0, 0), KORMPoint3D(0, 1, 0)));
  const auto region = make_handle<HandRegion>(plane, Gk_Span(Gk_Domain(0, 10), Gk_Domain(0, 10)));
  // The hole last, where a region that flags no contour would have its outer one: only the flag tells.
  region->add_rectangle({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, /*outer=*/true);
  region->add_rectangle({{4, 4}, {4, 6}, {6, 6}, {6, 4}}, /*outer=*/false);

  for (const bool bounded : {false, true}) {
    SCOPED_TRACE(bounded);
    IGES_SheetBody sheet;
    ASSERT_TRUE(bounded ? sheet.writeRegionAsBoundedSurf143(region) : sheet.writeRegionAsTrimSurf144(region));
    const iges_entityHandle written = sheet.getEntity();
    if (bounded)
      EXPECT_EQ(handle_cast<iges_bddsurf_143>(written)->get_no_of_boundaries(), 2);
    else
      EXPECT_EQ(handle_cast<iges_trimsurf_144>(written)->get_n_inner_crvs(), 1);

    const IGES_FaceTagHandle face = round_trip(written);
    ASSERT_EQ(face->getNumberOfLoops(), 2);
    for (const IGES_LoopTagHandle& loop : face->loops()) expect_sound(*loop);
    const int outer = loop_through(*face, {0, 0, 5});
    if (!bounded) {  // a 143 has no outer flag to carry
      EXPECT_TRUE(face->getLoopAt(outer)->isOuterLoop());
    }
    ASSERT_NE(outer, -1);
    EXPECT_THAT(corners_of_each(*face, outer),
                UnorderedElementsAre(IsAt(0, 0, 5), IsAt(10, 0, 5), IsAt(10, 10, 5), IsAt(0, 10, 5)));
    EXPECT_THAT(corners_of_each(*face, 1 - outer),
                UnorderedElementsAre(IsAt(4, 4, 5), IsAt(4, 6, 5), IsAt(6, 6, 5), IsAt(6, 4, 5)));
  }
}

// A plane written as a 108 has no parameters that a receiver shares: a region on it keeps its model-space curves
// alone, though curves in parameter space are asked for and preferred, and reads back on its edges.
TEST_F(RegionWriter, WritesARegionOnAPlane108ByItsModelSpaceCurvesAlone) {
  IGES_OptionDoc::setOptWritePlaneAsSweep(false);
  IGES_OptionDoc::setOptWriteTrimCurvePref(IGES_OptionDoc::eWriteTrimCurvePref::ParameterSpace);
  IGES_OptionDoc::setOptWrite2DCurvePref(IGES_OptionDoc::eWrite2DCurvePref::Always);
  const auto plane =
      Gk_Surface3::Create(make_handle<Gk_Plane3>(KORMPoint3D(0, 0, 5), KORMPoint3D(1, 0, 0), KORMPoint3D(0, 1, 0)));
  const auto region = make_handle<HandRegion>(plane, Gk_Span(Gk_Domain(2, 10), Gk_Domain(3, 10)));
  region->add_rectangle({{2, 3}, {10, 3}, {10, 10}, {2, 10}}, /*outer=*/true);

  IGES_SheetBody sheet;
  ASSERT_TRUE(sheet.writeRegionAsTrimSurf144(region));
  const auto written = handle_cast<iges_trimsurf_144>(sheet.getEntity());
  ASSERT_TRUE(written);
  ASSERT_EQ(written->get_surface()->entity_id(), entity_type::plane);
  EXPECT_FALSE(written->get_outer_crv()->get_2D_curve());
  const IGES_FaceTagHandle face = round_trip(written);
  ASSERT_EQ(face->getNumberOfLoops(), 1);
  expect_sound(*face->getLoopAt(0));
  EXPECT_THAT(corners_of_each(*face, 0),
              UnorderedElementsAre(IsAt(2, 3, 5), IsAt(10, 3, 5), IsAt(10, 10, 5), IsAt(2, 10, 5)));
}

TEST_F(RegionWriter, WritesAPatchOfACylinderWithinItsBoundary) {
  const KORMEllipseDef3D circle(KORMPoint3D(0, 0, 0), KORMPoint3D(3, 0, 0), KORMPoint3D(0, 3, 0));
  const auto cylinder = Gk_Surface3::Create(make_handle<Gk_Cone3>(circle, 1, 0, 1, true));
  // Its u runs along the axis, its v round it.
  const Gk_Span span(Gk_Domain(-1, 4), cylinder->GetSpan().v());
  const auto region = make_handle<HandRegion>(cylinder, span);
  const double quarter = span.v().at(0.25), half = span.v().at(0.5);
  const std::vector<KORMPoint2D> corners = {{0, quarter}, {0, half}, {2, half}, {2, quarter}};
  region->add_rectangle(corners, /*outer=*/true);
  std::vector<KORMPoint3D> expected;
  for (const KORMPoint2D& uv : corners) expected.push_back(cylinder->eval(uv));

  for (const bool bounded : {false, true}) {
    SCOPED_TRACE(bounded);
    IGES_SheetBody sheet;
    ASSERT_TRUE(bounded ? sheet.writeRegionAsBoundedSurf143(region) : sheet.writeRegionAsTrimSurf144(region));
    const IGES_FaceTagHandle face = round_trip(sheet.getEntity());
    ASSERT_EQ(face->getNumberOfLoops(), 1);
    expect_sound(*face->getLoopAt(0));
    std::vector<testing::Matcher<KORMPoint3D>> at;
    for (const KORMPoint3D& p : expected) at.push_back(IsAt(p.x, p.y, p.z));
    EXPECT_THAT(corners_of_each(*face, 0), testing::UnorderedElementsAreArray(at));
  }
}

}  // namespace
}  // namespace kriges::test
