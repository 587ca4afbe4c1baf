// The orientation repair of a solid of which a third of the faces were flipped at random, by the number of faces.
// Time per face should not grow with the solid: compare the counter per_face across the sizes, and with loop_walk,
// whose growth is that of the memory that the tags take, not of the repair.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numeric>
#include <random>

#include "plugin/entry_points.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/solid_fixture.h"
#include "topology/bodies/body_tag.h"
#include "topology/bodies/solid_body.h"
#include "topology/face_tag.h"
#include "topology/loop_tag.h"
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

void flip_a_third(const Iges_SolidBody& solid) {
  std::vector<int> order(solid.getNumberOfFaces());
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  order.resize(order.size() / 3);
  for (const int index : order) {
    IGES_FaceTag& face = *solid.getFaceAt(index);
    face.setSense(!face.isForward());
    for (const IGES_LoopTagHandle& loop : face.loops()) loop->reverse();
  }
}

void orientation_repair(benchmark::State& state) {
  const IGES_BodyTagHandle body = read_cube(static_cast<int>(state.range(0)));
  Iges_SolidBody& solid = *body->solid_part();
  for (auto _ : state) {
    state.PauseTiming();
    flip_a_third(solid);
    state.ResumeTiming();
    solid.refineTopology();
  }
  state.counters["faces"] = solid.getNumberOfFaces();
  state.counters["per_face"] =
      benchmark::Counter(static_cast<double>(solid.getNumberOfFaces()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(orientation_repair)->Arg(2'000)->Arg(6'000)->Arg(20'000)->Arg(60'000)->Unit(benchmark::kMillisecond);

// The loop stage over a sound solid does no more than walk every coedge: the floor for the time per face.
void loop_walk(benchmark::State& state) {
  const IGES_BodyTagHandle body = read_cube(static_cast<int>(state.range(0)));
  IGES_RepairCoedge repair(body->solid_part());
  for (auto _ : state) repair.repairSolidLoops();
  state.counters["per_face"] =
      benchmark::Counter(static_cast<double>(body->solid_part()->getNumberOfFaces()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(loop_walk)->Arg(2'000)->Arg(6'000)->Arg(20'000)->Arg(60'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  KORMIgesLoader();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  KORMIgesUnloader();
}
