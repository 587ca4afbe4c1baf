/*
 * Feeds loose segments to KORMCurveSequencer and checks how it orders, turns and joins them into
 * chains. The segments carry just enough behaviour for this: end points, a reversal in place and a
 * link. Results are read back mostly as the x of each curve's start, which shows both the order
 * and the direction.
 */
#include "korm/geometry/sequencer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "tests/support/geometry_samples.h"

using kriges::test::is_near;
using Curves = KORMCurveSequencer::Curves;

namespace {

class Segment final : public KORMReferenceCount, public KORMSequenceBaseCurve {
 public:
  Segment(const KORMPoint& from, const KORMPoint& to) : from_(from), to_(to) {}

  // Only the ends are modelled: any t other than 0 gives the end point. The caller owns the new
  // point, which is why start_of puts it in a unique_ptr.
  KORMPoint* evaluate(double t) const override { return new KORMPoint(t == 0 ? from_ : to_); }
  void reverse() override { std::swap(from_, to_); }
  KORMChainLink* initializeCurveSequencer() const override { return new Link3D(); }
  Gk_Domain getDomain() const override { return {0, 1}; }

 private:
  KORMPoint from_, to_;
};

// Segments along the x axis.
Curves segments(std::initializer_list<std::pair<double, double>> ends) {
  Curves curves;
  for (const auto& [from, to] : ends) curves.add(make_handle<Segment>(KORMPoint(from, 0, 0), KORMPoint(to, 0, 0)));
  return curves;
}

KORMPoint start_of(const KORMSequenceBaseCurveHandle& curve) { return *std::unique_ptr<KORMPoint>(curve->evaluate(0)); }

std::vector<double> starts_of(const Curves& curves) {
  std::vector<double> starts;
  for (const KORMSequenceBaseCurveHandle& curve : curves) starts.push_back(start_of(curve).x);
  return starts;
}

}  // namespace

TEST(Sequencer, ClosesALargeShuffledRingAndUndoesItsReversals) {
  constexpr int count = 20000;
  const auto corner = [](int i) {
    return KORMPoint(std::cos(korm::two_pi * i / count), std::sin(korm::two_pi * i / count), 0) * 1000;
  };
  Curves curves;
  for (int i = 0; i < count; ++i) {
    // Each end misses the next corner by 4e-4 on every axis, about 6.9e-4 in all, within the
    // tolerance of 1e-3. Neighbouring corners are about 0.314 apart, so no other corner can be
    // mistaken for the next.
    curves.add(make_handle<Segment>(corner(i), corner(i + 1) + KORMPoint(4e-4, -4e-4, 4e-4)));
    if (i % 3 == 1) curves.back()->reverse();
  }
  // The first segment stays in front and unreversed, so the ring is expected to start at corner 0
  // and run forwards. The fixed seed repeats the same shuffle.
  std::shuffle(curves.begin() + 1, curves.end(), std::mt19937(1));
  const std::vector<double> before = starts_of(curves);

  KORMCurveSequencer sequencer(curves, 1e-3);
  ASSERT_EQ(sequencer.order(), 1);
  EXPECT_TRUE(sequencer.chain(0)->closed());
  const Curves ring = sequencer.getFlatSeq(0, 1);
  for (int i = 0; i < count; ++i) ASSERT_TRUE(is_near(start_of(ring[i]), corner(i)));
  sequencer.resetCrvDir();
  EXPECT_EQ(starts_of(curves), before);
}

TEST(Sequencer, TakesTheClosedCurvesAtBothEndsOfASeam) {
  KORMCurveSequencer sequencer(segments({{0, 1}, {1, 0}, {0, 0}, {1, 1}}), 1e-3);
  ASSERT_EQ(sequencer.order(), 1);
  EXPECT_EQ(starts_of(sequencer.getFlatSeq(0, 1)), (std::vector<double>{0, 1, 1, 0}));
  EXPECT_EQ(starts_of(sequencer.getPosCurve(0, 1, 2)), (std::vector<double>{1, 0}));
  const crvChainHandle chain = sequencer.chain(0);
  // The flat order is 0 to 1, the point curve at 1, 1 to 0, and the point curve at 0. Link 1
  // therefore has length 0, and index 4 lies past the four links.
  EXPECT_EQ(chain->getLinklength(0), 1);
  EXPECT_EQ(chain->getLinklength(1), 0);
  EXPECT_EQ(chain->getLinklength(4), -1);
}

TEST(Sequencer, ASecondChainRunsOnFromTheFirstAcrossTheGap) {
  KORMCurveSequencer sequencer(segments({{0, 5}, {2, 3}, {3, 5.25}, {2, 0.1}}), 1e-3);
  ASSERT_EQ(sequencer.order(), 2);
  EXPECT_FALSE(sequencer.chain(0)->closed());
  // The first chain ends at 5, and the nearest free end is 5.25, so the second chain runs 5.25, 3,
  // 2, 0.1 with its curves turned as needed. The gap of 0.25 is exact in binary, so it can be
  // compared for equality.
  EXPECT_EQ(starts_of(sequencer.getFlatSeq(0, 2)), (std::vector<double>{0, 5.25, 3, 2}));
  EXPECT_EQ(sequencer.gap(), 0.25);
  EXPECT_EQ(KORMCurveSequencer(Curves(2), 1e-3).order(), 0);
}
