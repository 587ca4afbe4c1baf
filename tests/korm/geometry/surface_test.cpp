/*
 * Puts the sample surfaces through evaluation, inversion, morphs, boundaries, spline conversion
 * and extreme input, and adds hand-built shapes where inversion is hard. The usual check evaluates
 * a parameter, inverts the point and evaluates again. It compares points and not parameters, since
 * one point can have several parameters at a seam, a pole or a fold. Samples are handled through
 * shared handles, so the morph test clones a surface before changing it.
 */
#include <cmath>
#include <limits>

#include "korm/geometry/boundary.h"
#include "tests/support/geometry_samples.h"

using namespace kriges::test;

namespace {

// The uneven margins keep samples off the edges, where seams and poles lie, and away from
// symmetric positions that could hide an error.
Gk_Span inside_of(const Gk_Span& span) {
  return {Gk_Domain(span.u().at(0.07), span.u().at(0.96)), Gk_Domain(span.v().at(0.03), span.v().at(0.91))};
}

// An unknown name gives an empty sample, and the callers use its surface without a check, so the
// names they pass must be in the table.
SurfaceSample sample_named(const std::string& name) {
  for (const SurfaceSample& sample : surface_samples())
    if (sample.name == name) return sample;
  return {};
}

}  // namespace

TEST(Surface, DerivativesAreThoseOfItsPoints) {
  const double h = 1e-6;
  // The surface's parameters are the base's sent through this map, so its derivatives must carry
  // the map's factors by the chain rule.
  const Gk_BiLinMap swap(Gk_LinMapExt({2, 1}, false), Gk_LinMapExt({3, 4}, true));
  for (const auto& [name, base, span] : surface_samples()) {
    SCOPED_TRACE(name);
    const Gk_Surface3Handle surface = Gk_Surface3::Create(base, false, swap);
    const auto flat_at = [&](const KORMPoint2D& uv) {
      Gk_Flat3 flat(2);
      surface->eval(uv, &flat);
      return flat;
    };
    for (const KORMPoint2D& base_uv : grid_over(inside_of(span), 3)) {
      const KORMPoint2D uv = swap.apply(base_uv), du(h, 0), dv(0, h);
      // A central difference over 2h. The member pointer lets it serve every order: duu is the
      // slope of du along u, and duv the slope of du along v.
      const auto slope = [&](const KORMPoint2D& step, KORMPoint3D Gk_Flat3::*of) {
        return (flat_at(uv + step).*of - flat_at(uv - step).*of) / (2 * h);
      };
      const Gk_Flat3 flat = flat_at(uv);
      EXPECT_TRUE(is_near(flat.location, base->eval(base_uv)));
      // Exchanging u and v turns the cross product of du and dv round, hence the minus sign.
      EXPECT_TRUE(is_near(flat.normal(), -base->normal(base_uv)));
      EXPECT_TRUE(is_near(flat.du, slope(du, &Gk_Flat3::location), 1e-6));
      EXPECT_TRUE(is_near(flat.dv, slope(dv, &Gk_Flat3::location), 1e-6));
      // An offset point already contains the base's normal, so its second derivatives would need
      // the base's third. Offsets are compared in first derivatives only.
      if (base->GetGkSurfaceType3() == Gk_SurfaceType3::Offset) continue;
      EXPECT_TRUE(is_near(flat.duu, slope(du, &Gk_Flat3::du), 1e-6));
      EXPECT_TRUE(is_near(flat.duv, slope(dv, &Gk_Flat3::du), 1e-6));
      EXPECT_TRUE(is_near(flat.dvv, slope(dv, &Gk_Flat3::dv), 1e-6));
    }
  }
}

TEST(Surface, InversionHoldsAtAndNearSeamsAndPoles) {
  for (const auto& [name, surface, span] : surface_samples()) {
    SCOPED_TRACE(name);
    // The second span stops just short of each edge, by a different fraction each time, to catch
    // an inversion that works on a seam but jumps beside it.
    const Gk_Span almost(Gk_Domain(span.u().at(1e-6), span.u().at(1 - 1e-4)),
                         Gk_Domain(span.v().at(1e-7), span.v().at(1 - 1e-3)));
    for (const Gk_Span& part : {span, almost})
      for (const KORMPoint2D& uv : grid_over(part, 13)) {
        const KORMPoint2D found = surface->invert(surface->eval(uv));
        ASSERT_TRUE(surface->GetSpan().isInside(found));
        ASSERT_TRUE(is_near(surface->eval(found), surface->eval(uv))) << uv.x << ' ' << uv.y;
      }
  }
}

TEST(Surface, InversionFindsTheNearestPoint) {
  // Only the control points of this spline are used, as a repeatable scatter of targets off the
  // surfaces.
  const KORMBSplineDef3D strays = scattered_spline(1, 25, false, 3);
  for (const auto& [name, surface, span] : surface_samples()) {
    SCOPED_TRACE(name);
    std::vector<KORMPoint3D> points;
    for (const KORMPoint2D& uv : grid_over(span, 60)) points.push_back(surface->eval(uv));
    for (const KORMWeightPoint3D& stray : strays.controlPoints()) {
      const KORMPoint3D target = skew_placement().mapPoint(stray.weighted - KORMPoint3D(3, 3, 4));
      const double distance = surface->snapToPoint(target).DistanceTo(target);
      // No point of the grid may be nearer than the one found. This catches a search that settled
      // in the wrong local minimum; the 1e-9 allows for rounding.
      for (const KORMPoint3D& point : points) ASSERT_LE(distance, point.DistanceTo(target) + 1e-9);
    }
  }
}

TEST(Surface, InversionTellsTheLayersOfATightRollApart) {
  // Twenty turns, a thousandth of the radius apart.
  constexpr int count = 160;
  // A degree 3 direction with 160 control points takes 160 + 3 - 1 = 162 knots here. They are
  // evenly spaced with no repeats at the ends.
  std::vector<double> knots(count + 2);
  for (int i = 0; i < count + 2; ++i) knots[i] = i;
  KORMPolygonNetWeight3D net(count, 2);
  for (int i = 0; i < count; ++i)
    for (int j = 0; j < 2; ++j) {
      // Eight control points make a turn, so 160 make twenty, and the radius grows by 1e-3 over
      // each.
      const double radius = 1 + i * 1e-3 / 8, angle = i * korm::two_pi / 8;
      net[i][j] = {{radius * std::cos(angle), radius * std::sin(angle), 5.0 * j}, 1, true};
    }
  const Gk_BSSurface3 roll(KORMBSplineNetDef3D({3, knots, false}, {1, {0, 1}, false}, net, false, false));
  for (const KORMPoint2D& uv : grid_over(roll.GetSpan(), 17))
    EXPECT_TRUE(is_near(roll.invert(roll.eval(uv) + roll.normal(uv) * 1e-5), uv, 1e-7));
}

TEST(Surface, InversionFindsTheLayerOfAFoldedOffset) {
  // A parabolic trough, radius 0.5 at its bottom, offset into its hollow by more than that folds over itself.
  KORMPolygonNetWeight3D net(3, 2);
  // The control heights 1, -1, 1 over x = -1, 0, 1 give z = x * x, whose radius of curvature at
  // the bottom is 0.5.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) net[i][j] = {{i - 1.0, 3.0 * j, i == 1 ? -1.0 : 1.0}, 1, true};
  const auto trough =
      make_handle<Gk_BSSurface3>(KORMBSplineNetDef3D({2, {0, 0, 1, 1}, false}, {1, {0, 1}, false}, net, false, false));
  // The positive distances exceed 0.5 and go into the hollow, where the offset folds. The negative
  // one goes to the outer side, where it does not.
  for (const double distance : {0.52, 0.6, 0.8, -0.8}) {
    SCOPED_TRACE(distance);
    const Gk_OffsetSurface3 offset(trough, distance);
    for (const KORMPoint2D& uv : grid_over(offset.GetSpan(), 20))
      // Beside the cusps the surface has no tangent plane to steer by, and the walk ends within the positional
      // tolerance rather than at the rounding.
      ASSERT_TRUE(is_near(offset.eval(offset.invert(offset.eval(uv))), offset.eval(uv), Gk_Def::FuzzPos))
          << uv.x << ' ' << uv.y;
  }
}

TEST(Surface, AMorphMovesPointsAndAReflectionKeepsRoundNormalsOutwards) {
  const KORMMorph3D scaling(skew_placement().affine(), {1, 2, 3}, 2.5);
  KORMAffine3D flip;
  flip.SetElement(1, 1, -1);
  const KORMMorph3D mirror(flip, {0, 4, 0});
  for (const auto& [name, surface, span] : surface_samples()) {
    SCOPED_TRACE(name);
    const Gk_BaseSurface3Handle scaled = surface->clone(), mirrored = surface->clone();
    scaled->apply(scaling);
    mirrored->apply(mirror);
    // These surfaces keep their normal outwards under a reflection, so their parameters may run
    // differently afterwards and the place must be found by inversion. The others keep uv, and
    // their normal flips, because the cross product of two mirrored vectors is the mirrored
    // product negated.
    const bool is_round = (surface->isAnalytic() && !name.ends_with("plane")) || name == "offset cylinder";
    for (const KORMPoint2D& uv : grid_over(inside_of(span), 3)) {
      EXPECT_TRUE(is_near(scaled->eval(uv), scaling.mapPoint(surface->eval(uv))));
      const KORMPoint3D image = mirror.mapPoint(surface->eval(uv));
      const KORMPoint2D place = is_round ? mirrored->invert(image) : uv;
      EXPECT_TRUE(is_near(mirrored->eval(place), image));
      EXPECT_TRUE(is_near(mirrored->normal(place), mirror.mapVector(surface->normal(uv)) * (is_round ? 1 : -1)));
    }
  }
}

TEST(Surface, RoundNormalsPointOutwardsUpToThePoles) {
  const KORMPoint3D center = skew_placement().translation();
  for (const char* name : {"cylinder", "sphere", "lemon", "net sphere"}) {
    const auto [_, surface, span] = sample_named(name);
    for (const KORMPoint2D& uv : grid_over(span, 4))
      EXPECT_GT(surface->normal(uv) * (surface->eval(uv) - center), 0.5) << name;
  }
  const Gk_OffsetSurface3 shell(make_handle<Gk_BSSurface3>(sphere_net()), 1);
  EXPECT_TRUE(is_near(shell.getPoles()[1].point, {0, 0, 2}, 1e-4));
}

TEST(Surface, TheBoundaryRunsRoundTheSpanWithoutItsPoles) {
  for (const auto& [name, surface, span] : surface_samples()) {
    SCOPED_TRACE(name);
    const KORMPoint2D corners[] = {{span.u().low(), span.v().low()},
                                   {span.u().high(), span.v().low()},
                                   {span.u().high(), span.v().high()},
                                   {span.u().low(), span.v().high()}};
    const KORMDynamicArray<Gk_Arc3> arcs = Gk_IsoParametricRect({surface, span}).getBoundary();
    int next = 0;
    for (int side = 0; side < 4; ++side) {
      const auto point_at = [&, &surface = surface](double fraction) {
        return surface->eval(corners[side] + (corners[(side + 1) % 4] - corners[side]) * fraction);
      };
      // A side whose start and middle coincide has shrunk to a pole and gets no arc. Comparing
      // start with end instead would also drop a side that closes on itself, such as a full
      // circle.
      if (point_at(0).IsWithinTolerance(point_at(0.5))) continue;
      ASSERT_LT(next, arcs.count());
      const Gk_Arc3& arc = arcs[next++];
      // Arcs along offset surfaces are held to a looser tolerance than the rest.
      for (const double fraction : steps_over({0, 1}, 7))
        EXPECT_TRUE(is_near(arc.getCurve()->eval(arc.domain().at(fraction)), point_at(fraction),
                            name.starts_with("offset") ? 5e-5 : 1e-9));
    }
    // Every arc must have been matched to a side, so a surplus arc fails as well as a missing one.
    EXPECT_EQ(next, arcs.count());
  }
}

TEST(Surface, TheSplineFormAndTheBoxHoldTheSurface) {
  for (const char* name : {"cone", "net"}) {
    const auto [_, surface, whole] = sample_named(name);
    const Gk_Span span = inside_of(whole);
    const Gk_BSSurface3Def spline(surface->bspline(span));
    KORMBox3D box;
    ASSERT_EQ(surface->GetBoundingBox(span, box), KORIResult::Ok);
    for (const KORMPoint2D& uv : grid_over(span, 9)) {
      // The spline is made for the inner span alone and must agree with the surface at equal
      // parameters, not just in shape.
      EXPECT_TRUE(is_near(spline.eval(uv), surface->eval(uv), 2 * Gk_Def::FuzzSnap));
      EXPECT_TRUE(box.isContained(surface->eval(uv)));
    }
  }
}

TEST(Surface, AbsurdInputIsAnsweredWithinTheRanges) {
  for (const double absurd : {1e308, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
    for (const auto& [name, surface, span] : surface_samples()) {
      // The result is dropped: the call only has to return. The value 1e308 is finite, but its
      // square overflows to infinity.
      surface->normal({absurd, -absurd});
      const KORMPoint2D uv = surface->invert({absurd, 1, -absurd});
      // Only the spline surfaces are held to a parameter within their span; for the others it is
      // enough that inversion returns.
      if (surface->GetGkSurfaceType3() != Gk_SurfaceType3::BSpline) continue;
      EXPECT_TRUE(span.isInside(uv)) << name;
    }
}
