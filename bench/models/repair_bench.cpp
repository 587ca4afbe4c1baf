// The orientation repair of a solid of which a third of the faces were flipped at random, by the number of faces.
// Time per face should not grow with the solid: compare the counter per_face of the best runs (the rows ending in
// _best) across the sizes, and with loop_walk, whose growth is that of the memory that the tags take, not of the
// repair.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "plugin/entry_points.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/solid_damage.h"
#include "tests/support/solid_fixture.h"
#include "topology/bodies/body_tag.h"
#include "topology/bodies/solid_body.h"
#include "topology/repair/repair.h"

namespace {

using namespace kriges::test;

// A tiled cube of about `faces` faces, read.
IGES_BodyTagHandle read_cube(int faces) {
  IgesFile file;
  add_solid(file, tiled_cube(static_cast<int>(std::lround(std::sqrt(faces / 6.0)))));
  const auto body = make_handle<IGES_BodyTag>(read_roots(file));
  body->Preprocess();
  return body;
}

// Writes over more memory than the caches hold, so that the next run finds none of the solid in them.
void evict_caches() {
  static std::vector<char> other(64 << 20);
  for (std::size_t at = 0; at < other.size(); at += 64) ++other[at];
  benchmark::DoNotOptimize(other.data());
}

// Only the orientation stage is timed: the solid is read, and its faces flipped, outside the clock. A small solid stays
// in the caches from one run to the next and a large one does not; with `cold` no run finds the solid there, so that
// the growth left is that of the repair and of the pages that it walks, not of the caches' size.
template <bool cold>
void orientation_repair(benchmark::State& state) {
  const IGES_BodyTagHandle body = read_cube(static_cast<int>(state.range(0)));
  Iges_SolidBody& solid = *body->solid_part();
  IGES_RepairCoedge repair(&solid);
  for (auto _ : state) {
    state.PauseTiming();
    flip_a_third(solid, 7);
    if (cold) evict_caches();
    state.ResumeTiming();
    const bool repaired = repair.repairSolidCoedgesGuarded();
    state.PauseTiming();
    if (!repaired || !oriented_consistently(solid)) state.SkipWithError("the solid was not oriented consistently");
    state.ResumeTiming();
  }
  state.counters["faces"] = solid.getNumberOfFaces();
  state.counters["per_face"] =
      benchmark::Counter(static_cast<double>(solid.getNumberOfFaces()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Each size is run several times; compare the best runs, as the others only add what the rest of the machine did.
double best(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

BENCHMARK_TEMPLATE(orientation_repair, false)
    ->Name("orientation_repair")
    ->Arg(2'000)
    ->Arg(6'000)
    ->Arg(20'000)
    ->Arg(60'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ComputeStatistics("best", best);
BENCHMARK_TEMPLATE(orientation_repair, true)
    ->Name("orientation_repair_cold")
    ->Arg(2'000)
    ->Arg(20'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ComputeStatistics("best", best);

// The loop stage over a sound solid does no more than walk every coedge: the floor for the time per face.
void loop_walk(benchmark::State& state) {
  const IGES_BodyTagHandle body = read_cube(static_cast<int>(state.range(0)));
  IGES_RepairCoedge repair(body->solid_part());
  for (auto _ : state) repair.repairSolidLoops();
  state.counters["per_face"] =
      benchmark::Counter(static_cast<double>(body->solid_part()->getNumberOfFaces()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(loop_walk)
    ->Arg(2'000)
    ->Arg(6'000)
    ->Arg(20'000)
    ->Arg(60'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ComputeStatistics("best", best);

}  // namespace

int main(int argc, char** argv) {
  KORMIgesLoader();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  KORMIgesUnloader();
}
