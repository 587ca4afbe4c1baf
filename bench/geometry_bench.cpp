// Evaluations and inversions per second. Every benchmark also counts its allocations, and those of evaluation fail
// if there is one.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "korm/geometry/surfaces.h"

namespace {

// Times evaluation, inversion and boxing of synthetic spline curves and surfaces with Google
// Benchmark. Each benchmark builds its geometry and queries before the timed loop, then hands
// measure a callable, which measure runs once per iteration while it compares this counter before
// and after the call. The replaced global operator new at the end raises the counter, and that is
// how measure can fail a benchmark that was told not to allocate. The counter is a plain integer,
// so the benchmarks have to run on one thread.
std::size_t allocations = 0;

constexpr int query_count = 1024;
constexpr double edge_gap = 1e-4;  // how far the edges of real files lie from their surfaces

// Spread evenly over [0, 1) in an order that no branch predictor learns.
double scattered(int index, double step) { return std::fmod(index * step, 1.0); }

// Needs point_count above degree, or the division is by zero. The list has point_count + degree -
// 1 knots, with each end repeated degree times: degree 3 and 8 points give 0, 0, 0, 0.2, 0.4, 0.6,
// 0.8, 1, 1, 1.
Gk_Partition even_knots(int degree, int point_count) {
  std::vector<double> knots(degree - 1, 0.0);
  for (int i = 0; i <= point_count - degree; ++i) knots.push_back(static_cast<double>(i) / (point_count - degree));
  knots.insert(knots.end(), degree - 1, 1.0);
  return {degree, std::move(knots), false};
}

// A helix of radius 1 about the line x = 3, so that spun_inversion can turn it about the z axis
// without touching that axis. The weights alternate between 1 and 1.1, which keeps the curve truly
// rational.
KORMBSplineDef3D coil(int degree, int point_count) {
  KORMPolygonWeight3D polygon;
  for (int i = 0; i < point_count; ++i)
    polygon.emplace_back(KORMPoint3D(3 + std::cos(i * 0.5), std::sin(i * 0.5), i * 0.05), 1 + 0.1 * (i % 2), true);
  return {even_knots(degree, point_count), std::move(polygon), false};
}

// Rolled up in u, and wavy in v.
KORMBSplineNetDef3D scroll(int degree, int size) {
  KORMPolygonNetWeight3D net(size, size);
  for (int i = 0; i < size; ++i)
    for (int j = 0; j < size; ++j) {
      // At 0.3 radians a step a turn takes about 21 points, in which the radius grows by about
      // 1.05. A net of 100 thus winds almost five times, and a point has other turns close by; a
      // net of 12 makes little more than half a turn.
      const double radius = 10 + 0.05 * i + 0.2 * std::sin(j * 0.5);
      net[i][j] = {{radius * std::cos(i * 0.3), radius * std::sin(i * 0.3), 2.0 * j}, 1 + 0.1 * (i % 2), true};
    }
  return {even_knots(degree, size), even_knots(degree, size), std::move(net), false, false};
}

template <class Query>
void measure(benchmark::State& state, bool may_allocate, Query&& query) {
  std::size_t made = 0;
  int index = 0;
  for (auto _ : state) {
    // Read right around the call, so that what the benchmark library allocates between iterations
    // is not charged to the query.
    const std::size_t before = allocations;
    benchmark::DoNotOptimize(query(index++ % query_count));
    made += allocations - before;
  }
  state.SetItemsProcessed(state.iterations());
  // kAvgIterations divides the total, so the report shows allocations per query.
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
  if (made > 0 && !may_allocate) state.SkipWithError("evaluation allocated");
}

std::vector<KORMPoint2D> parameter_points() {
  std::vector<KORMPoint2D> places;
  for (int i = 0; i < query_count; ++i) places.emplace_back(scattered(i, 0.7548776662), scattered(i, 0.5698402910));
  return places;
}

// The points are lifted off the surface along its normal, so inversion has to find a nearest point
// and not one that lies exactly on it. Allocations are reported here but do not fail the run.
void measure_inversion(benchmark::State& state, const Gk_BaseSurface3& surface) {
  std::vector<KORMPoint3D> points;
  for (const KORMPoint2D& uv : parameter_points()) points.push_back(surface.eval(uv) + surface.normal(uv) * edge_gap);
  measure(state, true, [&](int i) { return surface.invert(points[i]); });
}

int degree_of(const benchmark::State& state) { return static_cast<int>(state.range(0)); }
int size_of(const benchmark::State& state) { return static_cast<int>(state.range(1)); }

void curve_evaluation(benchmark::State& state) {
  const KORMBSCurve3D curve(coil(degree_of(state), size_of(state)));
  const std::vector<KORMPoint2D> places = parameter_points();
  measure(state, false, [&](int i) { return curve.eval(places[i].x); });
}

void curve_inversion(benchmark::State& state) {
  const KORMBSCurve3D curve(coil(degree_of(state), size_of(state)));
  std::vector<KORMPoint3D> points;
  for (const KORMPoint2D& place : parameter_points())
    points.push_back(curve.eval(place.x) + KORMPoint3D(0, 0, edge_gap));
  measure(state, true, [&](int i) { return curve.invert(points[i]); });
}

// The query index is ignored: each iteration boxes the whole curve again.
void curve_box(benchmark::State& state) {
  const KORMBSCurveDef3D curve(coil(degree_of(state), size_of(state)));
  measure(state, false, [&](int) { return curve.box({0, 1}); });
}

void surface_evaluation(benchmark::State& state) {
  const Gk_BSSurface3 surface(scroll(degree_of(state), size_of(state)));
  const std::vector<KORMPoint2D> places = parameter_points();
  measure(state, false, [&](int i) { return surface.eval(places[i]); });
}

void surface_derivatives(benchmark::State& state) {
  const Gk_BSSurface3 surface(scroll(degree_of(state), size_of(state)));
  const std::vector<KORMPoint2D> places = parameter_points();
  // Made once, outside the loop, so that its construction is neither timed nor counted as an
  // allocation of eval.
  Gk_Flat3 flat(2);
  measure(state, false, [&](int i) { return surface.eval(places[i], &flat); });
}

void surface_inversion(benchmark::State& state) {
  measure_inversion(state, Gk_BSSurface3(scroll(degree_of(state), size_of(state))));
}

void spun_inversion(benchmark::State& state) {
  const auto generatrix = make_handle<KORMBSCurve3D>(coil(degree_of(state), size_of(state)));
  measure_inversion(state, Gk_SpunSurface3(generatrix, KORMPoint3D(), KORMPoint3D(0, 0, 1), KORMPoint3D()));
}

// Degree, and control points in each direction.
void curve_sizes(benchmark::internal::Benchmark* sizes) { sizes->Args({3, 8})->Args({3, 1000})->Args({7, 20}); }
void net_sizes(benchmark::internal::Benchmark* sizes) {
  sizes->Args({3, 4})->Args({3, 12})->Args({3, 100})->Args({7, 12});
}

BENCHMARK(curve_evaluation)->Apply(curve_sizes);
BENCHMARK(curve_inversion)->Apply(curve_sizes);
BENCHMARK(curve_box)->Apply(curve_sizes);
BENCHMARK(surface_evaluation)->Apply(net_sizes);
BENCHMARK(surface_derivatives)->Apply(net_sizes);
BENCHMARK(surface_inversion)->Apply(net_sizes);
BENCHMARK(spun_inversion)->Apply(curve_sizes);

}  // namespace

// Must stay in the global namespace to replace the library's. The default array form calls it too.
// A request for 0 bytes becomes 1, because malloc(0) may return null, which would be taken for
// exhausted memory.
[[gnu::noinline]] void* operator new(std::size_t size) {
  ++allocations;
  if (void* block = std::malloc(size > 0 ? size : 1)) return block;
  throw std::bad_alloc();
}
// Blocks come from malloc above, so both the plain and the sized form must give them back with
// free.
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept { std::free(block); }

BENCHMARK_MAIN();
