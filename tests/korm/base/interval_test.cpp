/*
 * Checks the maps between parameter ranges and between placements in space. Most tests apply a
 * composed or inverted map to a point and compare it with the separate steps, so the order of
 * composition is pinned down as well as the numbers.
 */
#include "korm/base/interval.h"

#include "tests/support/geometry_samples.h"

using kriges::test::is_near;

TEST(Morph, MultipliesInOrderAndInverts) {
  const KORMMorph3D placement = kriges::test::skew_placement();
  const KORMMorph3D first(placement.affine(), {1, 2, 3}, 2.5);
  const KORMPoint3D point(4, -5, 6);
  // The argument of multiply acts first and the object it is called on second.
  EXPECT_TRUE(is_near(first.multiply(placement).mapPoint(point), placement.mapPoint(first.mapPoint(point))));
  EXPECT_TRUE(first.multiply(first.inverse()).isIdentity());
  EXPECT_FALSE(KORMMorph3D(2.0).isIdentity());
}

TEST(Domain, MapsEndToEndAndWrapsOnlyWhenPeriodic) {
  // The ends are taken in the order given, so the map is 5 - 3t. Applied to the range 0 to 1 it
  // yields 2 to 5 with its ends in ascending order again.
  const Gk_LinMap map = Gk_Domain(1, 0).mapTo({2, 5});
  EXPECT_EQ(map.apply(1), 2);
  EXPECT_EQ(map.apply(0), 5);
  EXPECT_TRUE(Gk_Domain(0, 1).mapped(map).isSame({2, 5}));

  const Gk_Domain period(Gk_Domain::Periodic, 1, 3);
  // The period is 2, so -0.5 wraps to 1.5, and the upper end 3 counts as the start, 1.
  EXPECT_EQ(period.principalParam(-0.5), 1.5);
  EXPECT_EQ(period.principalParam(3), 1);
  EXPECT_EQ(Gk_Domain(1, 3).principalParam(7), 7);
}

TEST(Domain, AnEmptyOneStartsAfresh) {
  Gk_Span span;
  // The first point alone must set the span; growing from zero would give u from 0 to 5 instead of
  // 4 to 5.
  span.extend(KORMPoint2D(4, 7));
  EXPECT_TRUE(span.isDegenerate());
  span.extend(KORMPoint2D(5, 6));
  EXPECT_TRUE(span.u().isSame({4, 5}) && span.v().isSame({6, 7}));
}

TEST(BiLinMap, ComposesAndInvertsAcrossASwap) {
  const Gk_BiLinMap swap(Gk_LinMapExt({2, 1}, false), Gk_LinMapExt({-3, 4}, true));
  const Gk_BiLinMap straight(Gk_LinMap(-1, 5), Gk_LinMap(0.5, 2));
  const KORMPoint2D uv(0.3, 7);
  for (const Gk_BiLinMap& outer : {swap, straight})
    for (const Gk_BiLinMap& inner : {swap, straight}) {
      Gk_BiLinMap both = outer;
      both.compose(inner, false);
      EXPECT_TRUE(is_near(both.apply(uv), outer.apply(inner.apply(uv))));
      EXPECT_TRUE(is_near(both.inverse().apply(both.apply(uv)), uv));
      // Orientation multiplies like a sign. The swap is forward, as exchanging the axes and the
      // factor -3 each reverse it once; the straight map has one negative factor and is not.
      EXPECT_EQ(both.isForward(), outer.isForward() == inner.isForward());
    }
  EXPECT_TRUE(swap.isForward());

  Gk_Span span(Gk_Domain(0, 1), Gk_Domain(10, 20));
  // The new u is 2v + 1, so 10 to 20 gives 21 to 41; the new v is -3u + 4, so 0 to 1 gives 1 to 4.
  span.apply(swap);
  EXPECT_TRUE(span.u().isSame({21, 41}) && span.v().isSame({1, 4}));
}
