#pragma once

#include <utility>
#include <vector>

#include "korm/geometry/bspline_net.h"

using GLIB_Point = KORMPoint3D;

// The process-wide tolerances of the piecewise polynomials: of a position, and of a number that counts as zero.
struct KORM_API GLIB_Shared {
  static void SetTol(double tolerance) noexcept;
  static void SetZero(double zero) noexcept;
  static double GetTol() noexcept;
  static double GetZero() noexcept;
};

// Σ c[j] s^j, where s runs from 0 to 1 as t runs from `start` to `end`.
class KORM_API GLIB_PP_Arc {
 public:
  // degree + 1 coefficients in each array; those of a rational arc are homogeneous.
  GLIB_PP_Arc(int degree, double start, double end, bool rational, const double* x, const double* y, const double* z,
              const double* w = nullptr);

  GLIB_Point Eval(double t) const noexcept;

 private:
  friend class GLIB_PP_Crv;

  Gk_Domain range_;
  std::vector<KORMWeightPoint3D> coefficients_;
};

// Arcs that follow each other.
class KORM_API GLIB_PP_Crv {
 public:
  explicit GLIB_PP_Crv(std::vector<GLIB_PP_Arc> arcs) noexcept : arcs_(std::move(arcs)) {}

  const std::vector<GLIB_PP_Arc>& arcs() const noexcept { return arcs_; }
  // The break points become the knots; intervals that do not join are laid end to end.
  KORMBSplineDef3D GetGkBs3() const;

 private:
  std::vector<GLIB_PP_Arc> arcs_;
};

// Σ c[a · (s_degree + 1) + b] S^b T^a, where S and T run from 0 to 1 over their ranges.
class KORM_API GLIB_PP_Patch {
 public:
  GLIB_PP_Patch(int s_degree, int t_degree, const Gk_Domain& s_range, const Gk_Domain& t_range, bool rational,
                const double* x, const double* y, const double* z, const double* w = nullptr);

  const Gk_Span& span() const noexcept { return span_; }

 private:
  friend class GLIB_PP_Surf;

  int s_degree_, t_degree_;
  Gk_Span span_;
  std::vector<KORMWeightPoint3D> coefficients_;
};

// A grid of patches: patch (i, j) is the i-th in s, and is at t_count · i + j.
class KORM_API GLIB_PP_Surf {
 public:
  GLIB_PP_Surf(int s_count, int t_count, std::vector<GLIB_PP_Patch> patches) noexcept
      : s_count_(s_count), t_count_(t_count), patches_(std::move(patches)) {}

  const std::vector<GLIB_PP_Patch>& patches() const noexcept { return patches_; }
  // u is s and v is t, with knots as for a curve, and each degree at least `least_degree`.
  KORMBSplineNetDef3D GetGkBsSurf(double knot_tolerance = Gk_Def::FuzzKnot, int least_degree = 1) const;

 private:
  int s_count_, t_count_;
  std::vector<GLIB_PP_Patch> patches_;
};
