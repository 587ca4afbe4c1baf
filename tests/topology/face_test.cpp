/*
 * Writes small IGES records, builds faces over them and checks the loops, spans and surfaces that
 * result. Most tests add the parts first and the record that uses them last, since a record refers
 * to others by the numbers their adding returned; the face is then made from the root entity and
 * its loop examined by its corners. Static options, the tolerances in allowed and the sending
 * system steer how a face is built, so they are set before it is made. Helpers that build several
 * faces in one test clear the shared file first.
 */
#include "core/iges_def.h"
#include "core/option_doc.h"
#include "entities/values/iges_entity_attribs.h"
#include "geometry/surface_splitters.h"
#include "tests/topology/tag_fixture.h"

namespace kriges::test {
namespace {

using testing::ElementsAre;

const Entry part{.status = dependent};

class Face : public TagTest {
 protected:
  // The record number comes back as a double so that it can stand directly in the parameter list
  // of another record.
  double add(const std::string& record) { return file.add(record, part); }

  // About the z axis.
  double add_revolution(const char* generatrix, double end_angle, const Entry& entry = {}) {
    // The parameters are the axis, the generatrix, the start angle and the end angle. With the
    // default entry the surface is a root of its own; a trimmed face passes part instead.
    return file.add(120, {add("110,0,0,0,0,0,1"), add(generatrix), 0, end_angle}, entry);
  }

  // A plane bounded by a chain of lines through the points, in model space only.
  IGES_FaceTagHandle bounded_plane(const std::vector<KORMPoint3D>& points) {
    file = {};
    // A composite record begins with its number of members. Five points give four lines, and the
    // outline closes only if the caller repeats the first point at the end.
    std::vector<double> members{points.size() - 1.0};
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      const KORMPoint3D &p = points[i], &q = points[i + 1];
      members.push_back(file.add(110, {p.x, p.y, p.z, q.x, q.y, q.z}, part));
    }
    file.add(108, {0, 0, 1, 0, 1.0 * file.add(102, members, part), 0, 0, 0, 0}, {.form = 1});
    return face_over(root());
  }

  IGES_FaceTagHandle trimmed(double surface, double pcurve, double curve) {
    // A zero for pcurve or curve leaves out the boundary in that space. The 1 and 0 after the
    // surface stand for an outer boundary that is given and for no inner ones.
    file.add(144, {surface, 1, 0, 1.0 * file.add(142, {0, surface, pcurve, curve, 0}, part)});
    return face_over(root());
  }
};

TEST_F(Face, AFreeSurfaceIsBoundedByItsSidesLessThoseThatArePoles) {
  add_revolution("110,0,0,4,3,0,0", korm::half_pi);
  const IGES_FaceTagHandle cone = face_over(root());

  expect_sound(*cone->getLoopAt(0));
  // The line from (0, 0, 4) to (3, 0, 0) makes a quarter turn. Its upper end stays on the axis, so
  // that side shrinks to a point and three of the four sides remain.
  EXPECT_THAT(corners_of(*cone->getLoopAt(0)), ElementsAre(IsAt(0, 0, 4), IsAt(3, 0, 0), IsAt(0, 3, 0)));
  EXPECT_EQ(cone->getTrimCrvPref(), KORMCurvePreference::ParameterSpace);
}

// A surface along composite rails is one face under a trimmed surface, whether its file marks it as a root or as a
// part of the face, with the curves of the face in model space or in the surface's parameters, which run along each
// rail as one curve.
TEST_F(Face, ASurfaceAlongCompositeRailsIsOneFace) {
  for (const bool is_ruled : {true, false}) {
    for (const bool is_root : {true, false}) {
      for (const bool in_parameters : {false, true}) {
        SCOPED_TRACE(testing::Message() << (is_ruled ? "ruled" : "tabulated") << (is_root ? ", root" : ", part")
                                        << (in_parameters ? ", in parameters" : ", in model space"));
        file = {};
        // Two collinear lines that meet at x = 5 form the rail, so the joint falls in the middle
        // of the face built below.
        const auto rail = [&](double z) {
          return std::to_string(file.add(102,
                                         {2, add("110,0,0," + std::to_string(z) + ",5,0," + std::to_string(z)),
                                          add("110,5,0," + std::to_string(z) + ",10,0," + std::to_string(z))},
                                         part));
        };
        const std::string first = rail(0);
        const double surface = file.add(
            is_ruled ? "118," + first + "," + rail(10) + ",0,1" : "122," + first + ",0,0,10", is_root ? Entry{} : part);
        // The middle half along the rails, all the way across.
        const KORMPoint3D corners[] = {{2.5, 0, 0}, {7.5, 0, 0}, {7.5, 0, 10}, {2.5, 0, 10}};
        // The parameter u covers both pieces of the rail as one, so x = 2.5 on a rail of length 10
        // is u = 0.25.
        const KORMPoint3D uv[] = {{0.25, 0, 0}, {0.75, 0, 0}, {0.75, 1, 0}, {0.25, 1, 0}};
        const KORMPoint3D* points = in_parameters ? uv : corners;
        std::vector<double> sides{4};
        for (int i = 0; i < 4; ++i) {
          const KORMPoint3D &p = points[i], &q = points[(i + 1) % 4];
          sides.push_back(
              file.add(110, {p.x, p.y, p.z, q.x, q.y, q.z}, in_parameters ? Entry{.status = parametric} : part));
        }
        // Both listeners must exist before the face is made, because they are to catch what is
        // raised while it is being built.
        const HeardAssertions heard;
        const CapturedMessages messages;
        const double loop = file.add(102, sides, in_parameters ? Entry{.status = parametric} : part);
        const IGES_FaceTagHandle face = in_parameters ? trimmed(surface, loop, 0) : trimmed(surface, 0, loop);
        EXPECT_TRUE(face->isValidFace());
        ASSERT_EQ(face->getNumberOfLoops(), 1);
        EXPECT_THAT(corners_of(*face->getLoopAt(0)),
                    ElementsAre(IsAt(2.5, 0, 0), IsAt(7.5, 0, 0), IsAt(7.5, 0, 10), IsAt(2.5, 0, 10)));
        const IGES_SurfaceTag& along = *face->surface();
        // The point (5, 0, 5) lies exactly on the joint of the rail pieces; inverting and
        // evaluating it must lead back to the same place.
        EXPECT_THAT(along.eval(along.invert({5, 0, 5})), IsAt(5, 0, 5));
        EXPECT_THAT(heard.texts, testing::IsEmpty());
        EXPECT_THAT(messages.texts, testing::Not(testing::Contains(testing::HasSubstr("Directrix"))));
      }
    }
  }
}

// A boundary that one space gives as one curve and the other in pieces pairs the one with all of them, whichever
// space the file prefers: a curve on a surface under a trimmed surface, whose pieces form a composite, and a boundary
// under a bounded surface, whose curve in parameter space may also come in pieces of its own. The surface is ruled
// between two lines, so that its parameters run as (u, v) → (10u, 10v, 0).
TEST_F(Face, ABoundaryGivenWholeInOneSpaceAndInPiecesInTheOtherPairsTheTwo) {
  const KORMPoint3D corners[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  for (const int boundary_type : {142, 141}) {
    for (const bool pieces_in_model_space : {true, false}) {
      for (const int preference : {1, 2}) {
        SCOPED_TRACE(
            testing::Message() << boundary_type
                               << (pieces_in_model_space ? ", pieces in model space" : ", pieces in parameters")
                               << ", preference " << preference);
        file = {};
        const double surface = file.add("118," + std::to_string(file.add("110,0,0,0,10,0,0", part)) + "," +
                                            std::to_string(file.add("110,0,10,0,10,10,0", part)) + ",0,1",
                                        part);
        // Model coordinates are ten times the parameters, so corner (10, 10) becomes (1, 1) when
        // the single curve is the one in parameter space.
        const double scale = pieces_in_model_space ? 0.1 : 1;  // of the space that gives one curve
        // A spline of degree 1 with highest control point index 4: four flags, then the seven
        // knots 0, 0, 1, 2, 3, 4, 4, then five equal weights. It passes through its control points
        // at the parameters 0 to 4.
        std::vector<double> whole{4, 1, 1, 1, 1, 0, 0, 0, 1, 2, 3, 4, 4, 1, 1, 1, 1, 1};
        // The fifth control point is the first corner again, since 4 % 4 is 0, and that closes the
        // curve.
        for (int i = 0; i <= 4; ++i)
          for (const double coordinate : {corners[i % 4].x * scale, corners[i % 4].y * scale, 0.0})
            whole.push_back(coordinate);
        // The record ends with the parameter range from 0 to 4 and the normal of the curve's
        // plane.
        for (const double value : {0.0, 4.0, 0.0, 0.0, 1.0}) whole.push_back(value);
        const Entry parameter_entry{.status = parametric};
        std::vector<double> pieces;
        for (int i = 0; i < 4; ++i) {
          const KORMPoint3D p = corners[i] * (pieces_in_model_space ? 1 : 0.1);
          const KORMPoint3D q = corners[(i + 1) % 4] * (pieces_in_model_space ? 1 : 0.1);
          pieces.push_back(
              file.add(110, {p.x, p.y, p.z, q.x, q.y, q.z}, pieces_in_model_space ? part : parameter_entry));
        }
        const double spline = file.add(126, whole, pieces_in_model_space ? parameter_entry : part);
        // A curve on a surface has room for one curve in each space, so its pieces need a
        // composite. A boundary entity takes a list of parameter curves for a model curve, so
        // there the pieces in parameters are left separate.
        const bool joined = pieces_in_model_space || boundary_type == 142;
        std::vector<double> listed = pieces;
        if (joined) {
          listed.insert(listed.begin(), 4);
          listed = {double(file.add(102, listed, pieces_in_model_space ? part : parameter_entry))};
        }
        if (boundary_type == 142) {
          const double model = pieces_in_model_space ? listed[0] : spline;
          const double parameters = pieces_in_model_space ? spline : listed[0];
          file.add(144,
                   {surface, 1, 0, double(file.add(142, {0, surface, parameters, model, double(preference)}, part))});
        } else {
          // The record holds the type, the preference, the surface, the number of model curves,
          // and then the one model curve with its sense. The number of parameter curves that go
          // with it and the curves themselves follow: one spline, or four lines.
          std::vector<double> record{1, double(preference), surface, 1, pieces_in_model_space ? listed[0] : spline, 1};
          if (pieces_in_model_space) {
            record.insert(record.end(), {1, spline});
          } else {
            record.push_back(double(listed.size()));
            record.insert(record.end(), listed.begin(), listed.end());
          }
          file.add(143, {1, surface, 1, double(file.add(141, record, part))});
        }
        const CapturedLog log;
        const IGES_FaceTagHandle face = face_over(root());
        EXPECT_THAT(log.text, testing::Not(testing::HasSubstr("Bad Coedge/Edge match")));
        ASSERT_TRUE(face->isValidFace());
        ASSERT_EQ(face->getNumberOfLoops(), 1);
        const IGES_LoopTag& loop = *face->getLoopAt(0);
        expect_sound(loop);
        // A coedge that lacks either curve would mean that a piece found no counterpart in the
        // single curve of the other space.
        for (const IGES_CoedgeTagHandle& coedge : loop.coedges()) {
          EXPECT_TRUE(coedge->pcurve());
          EXPECT_TRUE(coedge->edge()->curve());
        }
        EXPECT_THAT(corners_of(loop).front(), IsAt(0, 0, 0));
      }
    }
  }
}

TEST_F(Face, AnUnboundedPlaneIsAFaceOnlyWithASize) {
  file.add("108,0,0,1,0,0,0,0,0,0");
  IGES_OptionDoc::setIGESPlaneBound(100);
  const iges_entityHandle plane = root();
  const IGES_FaceTagHandle face = face_over(plane);
  expect_sound(*face->getLoopAt(0));
  EXPECT_THAT(corners_of(*face->getLoopAt(0))[2], IsAt(100, 100, 0));

  // The size is read when a face is made, so the same plane entity that gave a face above gives
  // none now.
  IGES_OptionDoc::setIGESPlaneBound(0);
  EXPECT_FALSE(face_over(plane)->isValidFace());
}

TEST_F(Face, ABoundedPlaneRunsOnceAroundItsCurve) {
  // The arc starts and ends at (1, 0), which makes it a full circle.
  file.add("108,0,0,1,0," + std::to_string(file.add("100,0,0,0,1,0,1,0", part)) + ",0,0,0,0", {.form = 1});
  const IGES_FaceTagHandle disc = face_over(root());
  ASSERT_TRUE(disc->isValidFace());
  const IGES_LoopTag& rim = *disc->getLoopAt(0);
  ASSERT_EQ(rim.getNumberOfCoedges(), 1);
  // The one coedge of a closed curve forms a ring by itself and is its own successor.
  EXPECT_EQ(rim.getCoedgeAt(0)->getNext(), rim.getCoedgeAt(0));
  EXPECT_TRUE(rim.isOuterLoop());
  EXPECT_EQ(rim.getTrimCrvPref(), KORMCurvePreference::ModelSpace);

  const IGES_FaceTagHandle square = bounded_plane({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}});
  expect_sound(*square->getLoopAt(0));
  EXPECT_THAT(corners_of(*square->getLoopAt(0)),
              ElementsAre(IsAt(0, 0, 0), IsAt(2, 0, 0), IsAt(2, 2, 0), IsAt(0, 2, 0)));
}

// Reversed, a loop runs the other way round the same corners, and stays one ring when a coedge of it dies.
TEST_F(Face, AReversedLoopRunsBackAndClosesOverACoedgeThatDies) {
  const IGES_FaceTagHandle square = bounded_plane({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}});
  IGES_LoopTag& loop = *square->getLoopAt(0);
  loop.reverse();
  expect_sound(loop);
  // The reversed loop still starts at (0, 0, 0); the other three corners come in the opposite
  // order.
  EXPECT_THAT(corners_of(loop), ElementsAre(IsAt(0, 0, 0), IsAt(0, 2, 0), IsAt(2, 2, 0), IsAt(2, 0, 0)));

  IGES_LoopTag::Coedges kept = loop.coedges();
  // This takes out the coedge from (0, 2, 0) to (2, 2, 0). The loop's own list stays as it was
  // until the copy is handed back.
  kept.removeAt(1);
  loop.setCoedgeVector(kept);  // the coedge left out dies
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(kept[i]->getNext(), kept[(i + 1) % 3]);
    EXPECT_EQ(kept[(i + 1) % 3]->getPrevious(), kept[i]);
  }

  loop.reverse();
  // The coedges now start at (0, 0, 0), (2, 0, 0) and (0, 2, 0). The corner (2, 2, 0) is missing
  // because the coedge that would start there is the one that died; the ring closes over that gap.
  EXPECT_THAT(corners_of(loop), ElementsAre(IsAt(0, 0, 0), IsAt(2, 0, 0), IsAt(0, 2, 0)));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(loop.getCoedgeAt(i)->getNext(), loop.getCoedgeAt((i + 1) % 3));
}

// Without parameter-space curves a loop with a gap stands only while the gap is shorter than each of its curves.
TEST_F(Face, ALoopOfModelCurvesAloneWithAGapWiderThanACurveIsRefusedOnRequest) {
  const auto valid = [&](double width) {
    // The outline stops at (0, 0.5, 0), which leaves a gap of 0.5 to its start, and the width is
    // the length of its shortest lines.
    return bounded_plane({{0, 0, 0}, {width, 0, 0}, {width, 10, 0}, {0, 10, 0}, {0, 0.5, 0}})->isValidFace();
  };
  allowed.gap = 0.6;
  EXPECT_TRUE(valid(0.4));
  // The width of 0.4 passed before this was set. From here on it is refused, as 0.4 is less than
  // the gap of 0.5, while 0.6 still stands.
  IGES_OptionDoc::IgnoreInvalidfaces->SetValue(true);
  EXPECT_TRUE(valid(0.6));
  EXPECT_FALSE(valid(0.4));
}

// The writers make a face empty and give it its entity later.
TEST_F(Face, AFaceGivenItsEntityLaterMakesItsSurfaceOnceAndMovesIt) {
  file.add("108,0,0,1,2,0,0,0,0,0");
  IGES_OptionDoc::setIGESPlaneBound(10);
  const iges_entityHandle plane = root();
  IGES_FaceTag face;
  EXPECT_TRUE(face.isForward());
  EXPECT_FALSE(face.isValidFace());
  face.setIGESEnttity(plane);
  const IGES_SurfaceTagHandle surface = face.getSurface();
  ASSERT_TRUE(surface);
  // Giving the same entity again must not make a second surface, since others may already hold a
  // handle to the first.
  face.setIGESEnttity(plane);
  EXPECT_EQ(face.getSurface(), surface);
  EXPECT_EQ(face.getIGESInfo(), iges_ent_infoHandle(plane));
  KORMBox3D box;
  EXPECT_EQ(face.GetBoundingBox(box), KORIResult::NotSupported);

  face.apply(KORMMorph3D(KORMPoint3D(0, 0, 3)));
  // The handle was taken before the move, so the surface itself moved: the plane at z = 2 went up
  // by 3.
  EXPECT_THAT(surface->eval({0, 0}), IsAt(0, 0, 5));
}

// A tag's display attributes are those of its entity; a tag without one has none to give or take.
TEST_F(Face, ATagExchangesTheAttributesOfItsEntityOnly) {
  file.add("108,0,0,1,0,0,0,0,0,0", {.level = 7});
  IGES_OptionDoc::setIGESPlaneBound(10);
  const IGES_FaceTagHandle face = face_over(root());
  iges_entity_attribs attributes;
  EXPECT_TRUE(face->getAttribs(attributes));
  EXPECT_EQ(attributes.getLevel(), 7);

  IGES_ShellTag shell;
  attributes.setLevel(9);
  // The shell has no entity, so the level is stored nowhere. The failed read that follows leaves
  // the caller's attributes at 9.
  shell.setAttribs(attributes);
  EXPECT_FALSE(shell.getAttribs(attributes));
  EXPECT_EQ(attributes.getLevel(), 9);
  face->setAttribs(attributes);
  EXPECT_EQ(face->getIGESEntity()->level(), 9);
}

TEST_F(Face, APieceOfAnExtrusionIsBoundedByItsOwnSpan) {
  // The directrix starts at (1, -5, 0) and the record names (1, -5, 7) as the far end of the
  // sweep, so the surface rises by 7 along z.
  file.add(122, {1.0 * file.add(102, {2, add("110,1,-5,0,1,0,0"), add("100,0,0,0,1,0,-1,0")}, part), 1, -5, 7});
  const iges_entityHandle extrusion = root();
  KORMDynamicArray<IGES_SurfaceTagHandle> pieces;
  IGES_SurfaceTagUtil::splitSweepsWithCompstCurves(extrusion, pieces);
  // Piece 1 is the swept half circle. The face is given the whole extrusion as its entity, yet its
  // corners must leave out the flat part swept from the line.
  const auto face = make_handle<IGES_FaceTag>(pieces[1], extrusion);

  expect_sound(*face->getLoopAt(0));
  EXPECT_THAT(corners_of(*face->getLoopAt(0)),
              ElementsAre(IsAt(1, 0, 0), IsAt(-1, 0, 0), IsAt(-1, 0, 7), IsAt(1, 0, 7)));
}

TEST_F(Face, ASurfaceThatCrossesItsAxisKeepsTheSideThatTheFaceLiesOn) {
  // A double cone whose apex, the origin, is at u = 0.25. The faces start there.
  const auto span_of = [&](std::vector<const char*> sides, bool in_parameters) {
    file = {};
    // The generatrix runs from x = -1 to x = 3 and meets the axis after one of its four units,
    // hence u = 0.25.
    const double surface = add_revolution("110,-1,0,-1,3,0,3", korm::half_pi, part);
    std::vector<double> members{1.0 * sides.size()};
    for (const char* side : sides) members.push_back(add(side));
    const double chain = file.add(102, members, part);
    // The same outline serves as a parameter curve or as a model curve, with a zero in the other
    // place.
    const Gk_Domain u = trimmed(surface, in_parameters ? chain : 0, in_parameters ? 0 : chain)->getSpan().u();
    return KORMPoint3D(u.low(), u.high(), 0);
  };
  // The first triangle lies on the upper cone and keeps u from 0.25 to 1; the next lies on the
  // lower cone and keeps 0 to 0.25.
  EXPECT_THAT(span_of({"110,0,0,0,2,0,2", "100,2,0,0,2,0,0,2", "110,0,2,2,0,0,0"}, false), IsAt(0.25, 1, 0));
  EXPECT_THAT(span_of({"110,0,0,0,-1,0,-1", "100,-1,0,0,-1,0,0,-1", "110,0,-1,-1,0,0,0"}, false), IsAt(0, 0.25, 0));
  EXPECT_THAT(span_of({"110,.25,0,0,1,0,0", "110,1,0,0,1,1,0", "110,1,1,0,.25,0,0"}, true), IsAt(0.25, 1, 0));
  // This outline reaches from u = 0 to u = 1, on both sides of the apex, so nothing is cut away.
  EXPECT_THAT(span_of({"110,0,0,0,1,0,0", "110,1,0,0,1,1,0", "110,1,1,0,0,0,0"}, true), IsAt(0, 1, 0));
}

TEST_F(Face, OneSendersSurfacesOfRevolutionAreReversed) {
  add_revolution("110,1,0,0,1,0,1", korm::pi);
  const iges_entityHandle surface = root();
  EXPECT_TRUE(face_over(surface)->isForward());

  // The sender is looked at while a face is made, so the same entity that gave a forward face
  // above is treated differently from here on.
  IGES_Def::sending_system_id = IGES_Def::Quenholt;
  const IGES_FaceTagHandle face = face_over(surface);
  EXPECT_FALSE(face->wrappedSurface()->isForward());
  EXPECT_TRUE(face->GetSurface()->isForward());

  const auto piece = make_handle<IGES_SurfaceTag>();
  piece->setGkSurface(face->surface()->getGkSurface());
  // A face made over a ready piece carries the reversal itself, whereas above it was the wrapped
  // surface that carried it.
  EXPECT_FALSE(make_handle<IGES_FaceTag>(piece, surface)->isForward());
}

TEST_F(Face, PutsTheCirclesOfACylinderOnItsAxis) {
  const double cylinder = file.add(192, {add("116,0,0,0,0"), add("123,0,0,1"), 2}, part);
  // The circle has the cylinder's radius of 2 but its centre at x = 0.5, so its point at x = 2.5
  // is 0.5 off the surface. The tiny addition leaves room for rounding.
  allowed.off_surface = 0.5 + 1e-9;  // until the circle is put on the axis
  const IGES_FaceTagHandle face = trimmed(cylinder, 0, add("100,3,0.5,0,2.5,0,2.5,0"));
  face->fixCylindricalFace();

  // Before the shift this point was (0.5, 2, 3). The vertex moves along with the curve, from x =
  // 2.5 to x = 2.
  EXPECT_THAT(face->getEdgeAt(0)->curve()->eval(korm::half_pi), IsAt(0, 2, 3));
  EXPECT_THAT(corners_of(*face->getLoopAt(0)), ElementsAre(IsAt(2, 0, 3)));
}

}  // namespace
}  // namespace kriges::test
