// Evaluation allocates nothing: every allocation of this program is counted, and the count must not move.

#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include "tests/support/geometry_samples.h"

using namespace kriges::test;

namespace {

// Set before any code of the program runs, so allocations made during static initialization are
// counted properly too. It is a plain integer, meant for a single thread.
std::size_t allocations = 0;

void* allocate(std::size_t size) {
  ++allocations;
  // malloc may return null for a size of zero, which would look like exhausted memory, so at least
  // one byte is requested.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}

}  // namespace

// Every form that takes memory from malloc, so that whatever one of them allocates another may free.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
// This form must report failure by returning null, so it cannot go through allocate, which throws.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(size ? size : 1);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

TEST(Allocation, EvaluatingASplineAllocatesNothing) {
  const KORMBSCurveDef3D curves[] = {KORMBSCurveDef3D(scattered_spline(3, 40, true, 5)),
                                     KORMBSCurveDef3D(scattered_spline(7, 20, true, 6)),
                                     KORMBSCurveDef3D(periodic_spline())};
  // The spline is negated, so its parameters run from -1 to 0 and it is evaluated at -t below.
  const KORMCurve3DHandle negated =
      KORMCurve3D::Create(make_handle<KORMBSCurve3D>(scattered_spline(3, 12, false, 7)), Gk_LinMap::negation());
  const Gk_BSSurface3 surfaces[] = {Gk_BSSurface3(rippled_net(3, 2, 9, 7)), Gk_BSSurface3(sphere_net())};

  KORMCurveDerivatives3D derivatives;
  Gk_Flat3 flat(2);
  double sum = 0;
  // Read only after the curves, surfaces and result buffers exist, so that building them is not
  // counted.
  const std::size_t before = allocations;
  for (int i = 0; i <= 100; ++i) {
    const double t = i / 100.0;
    for (const KORMBSCurveDef3D& curve : curves) sum += curve.eval(curve.getData().domain().at(t), &derivatives).x;
    sum += negated->eval(-t, &derivatives).y;
    for (const Gk_BSSurface3& surface : surfaces) {
      // v runs against u, so the samples cross the surface along a diagonal.
      const KORMPoint2D uv(surface.GetSpan().u().at(t), surface.GetSpan().v().at(1 - t));
      sum += surface.eval(uv).z + surface.eval(uv, &flat).x;
    }
  }
  EXPECT_EQ(allocations, before);
  // Using the sum keeps the evaluations from being optimized away, and one NaN or infinity among
  // them would show here.
  EXPECT_TRUE(std::isfinite(sum));

  const auto counted = std::make_unique<double>(sum);  // the count does see an allocation
  EXPECT_EQ(allocations, before + 1);
}
