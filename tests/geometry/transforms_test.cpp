/*
 * Checks how a 3x4 transform attached to an entity turns into a morph and back. A line entity
 * serves as a mere carrier: a transform is set on it, then read back through `getEntityMorph` or
 * `getEntityMorph2D`, whose bool result says whether a morph was found. Matrix results are
 * compared element by element within 1e-12, and the last test also compares mapped points with
 * those the transform itself moves. The output morph starts with a recognisable translation where
 * a failed call is tested, so that its effect on the argument shows.
 */
#include "geometry/transforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "entities/curves/iges_line_110.h"
#include "entities/orthonormalize.h"
#include "entities/values/iges_xform_124.h"

namespace {

// Takes the elements row by row, so index 5 lands in row 1, column 2. `rows` must hold at least
// nine, since the indexing is unchecked.
KORMAffine3D matrix_of(const std::vector<double>& rows) {
  KORMAffine3D matrix;
  for (int i = 0; i < 9; ++i) matrix.SetElement(i / 3, i % 3, rows[i]);
  return matrix;
}

void expect_equal(const KORMAffine3D& found, const KORMAffine3D& expected) {
  for (int i = 0; i < 9; ++i)
    EXPECT_NEAR(found.GetElement(i / 3, i % 3), expected.GetElement(i / 3, i % 3), 1e-12) << i;
}

}  // namespace

TEST(Transforms, TheMatrixBecomesARotationOrAReflection) {
  // h is the sine of 60 degrees: the column (0.5, h, 0) has length 1, as 0.25 + 0.75 = 1, yet the
  // matrix holding it has determinant h, about 0.866, not 1.
  const double c = std::cos(0.3), s = std::sin(0.3), h = std::sqrt(0.75);
  const std::vector<double> turn{c, -s, 0, s, c, 0, 0, 0, 1};
  std::vector<double> doubled_turn;
  for (const double element : turn) doubled_turn.push_back(2 * element);
  const std::pair<std::vector<double>, std::vector<double>> cases[] = {
      {turn, turn},
      {{1, 0.5, 0, 0, 1, 0, 0, 0, 1}, {1, 0.5, 0, 0, 1, 0, 0, 0, 1}},  // determinant 1 is taken at its word
      {doubled_turn, turn},
      {{1, 0, 0, 0, 1, 0, 0, 0, -1}, {1, 0, 0, 0, 1, 0, 0, 0, -1}},
      // A reflection with a scale folded in stays a reflection.
      {{2, 0, 0, 0, 2, 0, 0, 0, -2}, {1, 0, 0, 0, 1, 0, 0, 0, -1}},
      {{1.0000005, 0, 0, 0, 1, 0, 0, 0, -1}, {1, 0, 0, 0, 1, 0, 0, 0, -1}},
      // Columns at 60 degrees: the second is made square to the first.
      {{1, 0.5, 0, 0, h, 0, 0, 0, 1}, {1, 0, 0, 0, h, 0, 0, 0, h}},
  };
  for (const auto& [given, expected] : cases) {
    SCOPED_TRACE(given[0]);
    expect_equal(orthonormalizeAffine(matrix_of(given)), matrix_of(expected));
  }
}

TEST(Transforms, AMorphGoesIntoAMatrixAndComesBack) {
  const double c = std::cos(0.3), s = std::sin(0.3);
  const KORMMorph3D morph(matrix_of({c, -s, 0, s, c, 0, 0, 0, 1}), KORMPoint3D(1, 2, 3), 2.5);
  const iges_xform_124Handle xform = makeTransformFromMorph(morph);
  EXPECT_EQ(xform->getScale(), 2.5);
  // The sign tells the matrix from its transpose, which would hold +s here.
  EXPECT_EQ(xform->getElement(0, 1), -s);
  EXPECT_EQ(xform->getElement(2, 3), 3);

  const auto line = make_handle<iges_line_110>(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0));
  // With no transform on the line the call must fail and leave these sevens untouched.
  KORMMorph3D found(KORMPoint3D(7, 7, 7));
  EXPECT_FALSE(getEntityMorph(line, found));
  EXPECT_TRUE(found.translation() == KORMPoint3D(7, 7, 7));
  line->setTransform(xform);
  ASSERT_TRUE(getEntityMorph(line, found));
  expect_equal(found.affine(), morph.affine());
  EXPECT_TRUE(found.translation() == morph.translation());
  EXPECT_EQ(found.scaleFactor(), 2.5);
}

TEST(Transforms, AMatrixActsOnThePlaneAsItStands) {
  const auto line = make_handle<iges_line_110>(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0));
  KORMMorph2D found(KORMPoint2D(7, 7));
  EXPECT_FALSE(getEntityMorph2D(line, found));
  EXPECT_TRUE(found.translation() == KORMPoint2D(7, 7));
  // The nines and the 6 belong to z and must not reach the plane result, which takes the 2x2 block
  // {2, 1}, {0, 3} and the translation (4, 5).
  const double rows[3][4] = {{2, 1, 9, 4}, {0, 3, 9, 5}, {9, 9, 9, 6}};
  const auto xform = make_handle<iges_xform_124>(rows);
  xform->setScale(1.5);
  line->setTransform(xform);
  ASSERT_TRUE(getEntityMorph2D(line, found));
  EXPECT_EQ(found.affine().GetElement(0, 1), 1) << "not made orthonormal";
  EXPECT_EQ(found.affine().GetElement(1, 1), 3);
  EXPECT_TRUE(found.translation() == KORMPoint2D(4, 5));
  EXPECT_EQ(found.scaleFactor(), 1.5);
}

// Each of these moves a point as the matrix does; a rotation or mirror keeps its scaling in the morph's scale.
TEST(Transforms, AMorphMovesPointsAsItsMatrixDoesWithTheScalingThatItHolds) {
  const double c = std::cos(0.3), s = std::sin(0.3);
  struct Case {
    std::string name;
    double rows[3][4];
    double scale;
    // True where the affine part must come out with a determinant of size 1: the doubled turn has
    // determinant 8, so its factor 2 has to move into the scale. The stretch along x has no single
    // factor to move.
    bool keeps_rotation;
  };
  const Case cases[] = {
      {"doubled turn", {{2 * c, -2 * s, 0, 5}, {2 * s, 2 * c, 0, 0}, {0, 0, 2, 0}}, 1, true},
      {"doubled mirror", {{2, 0, 0, 5}, {0, 2, 0, 0}, {0, 0, -2, 1}}, 1, true},
      {"scaled turn, tripled apart", {{0.5 * c, -0.5 * s, 0, 0}, {0.5 * s, 0.5 * c, 0, 0}, {0, 0, 0.5, 0}}, 3, true},
      {"stretch along x", {{2, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 3}}, 1, false},
  };
  for (const Case& sample : cases) {
    SCOPED_TRACE(sample.name);
    const auto line = make_handle<iges_line_110>(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0));
    line->setTransform(make_handle<iges_xform_124>(sample.rows));
    line->get_xform()->setScale(sample.scale);
    KORMMorph3D found;
    ASSERT_TRUE(getEntityMorph(line, found));
    // For the doubled mirror, (1, 2, 3) goes to (2 + 5, 4, -6 + 1) = (7, 4, -5).
    for (const KORMPoint3D& p : {KORMPoint3D(1, 2, 3), KORMPoint3D(-1, 0, 4)}) {
      iges_genpoint3 expected(p.x, p.y, p.z);
      expected.apply(*line->get_xform());
      EXPECT_NEAR(found.mapPoint(p).DistanceTo({expected.x(), expected.y(), expected.z()}), 0, 1e-12);
    }
    // The absolute value lets a mirror, with determinant -1, count as well.
    EXPECT_EQ(Gk_Func::equal(std::abs(found.affine().Determinant()), 1), sample.keeps_rotation);
  }
  // A matrix that flattens space places nothing.
  const double flat[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}};
  const auto line = make_handle<iges_line_110>(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0));
  line->setTransform(make_handle<iges_xform_124>(flat));
  // Unlike a line without a transform, which leaves the argument alone, a flattening matrix fails
  // and resets it to the identity, so the sevens must be gone.
  KORMMorph3D found(KORMPoint3D(7, 7, 7));
  EXPECT_FALSE(getEntityMorph(line, found));
  EXPECT_TRUE(found.isIdentity());
}
