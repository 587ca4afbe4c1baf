/*
 * Checks what a body's envelope reports of its solid: a region per face, with the surface, the
 * contour and the pieces that bound it. The fixture adds a shape to an IGES file, reads it into a
 * body and runs Preprocess before a test asks for the envelope. Further tests cover an envelope
 * that outlives the caller's handle and a body made from one line, whose region list is empty.
 */
#include "topology/region_view.h"

#include "tests/support/solid_fixture.h"
#include "tests/topology/tag_fixture.h"
#include "topology/bodies/body_tag.h"

namespace kriges::test {
namespace {

class RegionView : public TagTest {
 protected:
  void solid_of(const Polyhedron& shape) {
    file = {};
    add_solid(file, shape);
    body = make_handle<IGES_BodyTag>(read_roots(file));
    body->Preprocess();
    EXPECT_THAT(topology_faults(*body), testing::IsEmpty());
  }

  IGES_BodyTagHandle body;
};

TEST_F(RegionView, HasARegionPerFaceAndPiecesThatLieOnTheirEdges) {
  // Reversed faces give the region view reversed coedges.
  Polyhedron shape = prism(4);
  shape.faces[2].style = shape.faces[4].style = Polyhedron::Style::Reversed;
  solid_of(shape);
  const KORMDynamicArray<Gk_RegionHandle> regions = body->getEnvelope()->getRegionList();
  ASSERT_EQ(regions.count(), 6);
  for (const Gk_RegionHandle& region : regions) {
    EXPECT_TRUE(region->getSurface());
    const auto contours = region->getContourList();
    ASSERT_EQ(contours.count(), 1);
    EXPECT_FALSE(contours[0]->getContourFlag());
    const auto pieces = contours[0]->getJordonList();
    ASSERT_EQ(pieces.count(), 4);
    // A second request gives other contour objects, so compare pieces and not contours by handle:
    // the pieces stay the same.
    EXPECT_NE(region->getContourList()[0], contours[0]);
    EXPECT_EQ(region->getContourList()[0]->getJordonList()[0], pieces[0]);
    for (const Gk_JordonHandle& piece : pieces) {
      const KORMPoint3D start = piece->startPoint(), end = piece->endPoint();
      EXPECT_THAT(piece->getCurve()->eval(piece->domain().low()), IsAt(start.x, start.y, start.z));
      EXPECT_THAT(piece->getCurve()->eval(piece->domain().high()), IsAt(end.x, end.y, end.z));
      // At 0.3 of the domain the point lies away from both ends; invert and eval give it back only
      // if it is on the surface.
      const KORMPoint3D on_curve = piece->getCurve()->eval(piece->domain().at(0.3));
      const Gk_Surface3& surface = *region->getSurface();
      const KORMPoint3D on_surface = surface.eval(surface.invert(on_curve));
      EXPECT_THAT(on_surface, IsAt(on_curve.x, on_curve.y, on_curve.z));
    }
  }
}

// An envelope answers for its own body, also once the caller has let go of it and made another.
TEST_F(RegionView, KeepsItsBodyAlive) {
  solid_of(prism(3));
  const Gk_EnvelopeHandle envelope = body->getEnvelope();
  // From here the envelope alone has to keep the five faces of prism(3) readable.
  body.reset();
  solid_of(prism(4));
  EXPECT_EQ(envelope->getRegionList().count(), 5);
  EXPECT_EQ(body->getEnvelope()->getRegionList().count(), 6);
}

TEST_F(RegionView, OfABodyWithoutASolidIsEmpty) {
  file.add("110,0,0,0,1,0,0");
  body = make_handle<IGES_BodyTag>(read_roots(file));
  body->Preprocess();
  EXPECT_TRUE(body->getEnvelope()->getRegionList().empty());
}

}  // namespace
}  // namespace kriges::test
