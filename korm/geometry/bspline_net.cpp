/*
 * Carries the row-wise spline algorithms over to surfaces: work in u is inherited, and work in v
 * is done by transposing the net, treating v as u, and transposing back. The knots and periodic
 * flags change places with every transposition, so each direction keeps its own.
 */
#include "korm/geometry/bspline_net.h"

#include <cmath>

namespace {

KORMPolygonNetWeight3D make_net(int u_size, int v_size, const double* coordinates, const double* weights) {
  // With no rows or no columns the net stays empty, which isDefined later rejects.
  if (u_size <= 0 || v_size <= 0) return {};
  KORMPolygonNetWeight3D net(u_size, v_size);
  for (int i = 0; i < net.points().count(); ++i)
    net.points()[i] = {KORMPoint3D(coordinates + 3 * i), weights ? weights[i] : 1, true};
  return net;
}

}  // namespace

KORMBSplineNetDef3D::KORMBSplineNetDef3D(int u_degree, int v_degree, int u_size, int v_size, const double* coordinates,
                                         const double* weights, int u_break_count, const double* u_breaks,
                                         const int* u_multiplicities, int v_break_count, const double* v_breaks,
                                         const int* v_multiplicities, bool u_periodic, bool v_periodic, bool)
    : KORMBSplineNetDef3D({u_degree, u_breaks, u_break_count, u_multiplicities, u_break_count, false},
                          {v_degree, v_breaks, v_break_count, v_multiplicities, v_break_count, false},
                          make_net(u_size, v_size, coordinates, weights), u_periodic, v_periodic) {}

bool KORMBSplineNetDef3D::isDefined() const noexcept {
  return KORMBSplineDefPolygon3D::isDefined() && vDegree() <= max_degree && v_knots_.domain().length() > 0 &&
         std::isfinite(v_knots_.values().back() - v_knots_.knot(0)) && v_knots_.controlPointCount() == vSize();
}

Gk_Span KORMBSplineNetDef3D::span() const noexcept {
  const Gk_Domain v = v_knots_.domain();
  return {domain(), v_periodic_ && !v.isEmpty() ? Gk_Domain(Gk_Domain::Periodic, v.low(), v.high(), v.tol()) : v};
}

KORMBSplineNetDef3D KORMBSplineNetDef3D::transposed() const {
  return {v_knots_, knots(), controlPoints().transposed(), v_periodic_, isPeriodic()};
}

void KORMBSplineNetDef3D::clamp() {
  if (!isDefined()) return;
  KORMBSplineDefPolygon3D::clamp();
  if (v_knots_.isTrimmed()) return;
  KORMBSplineNetDef3D columns = transposed();
  // The qualified call clamps only the direction that transposition has brought into u; the
  // class's own clamp would deal with both again.
  columns.KORMBSplineDefPolygon3D::clamp();
  *this = columns.transposed();
}

KORMBSplineNetDef3D KORMBSplineNetDef3D::subset(const Gk_Span& range) const {
  if (!isDefined()) return {};
  const auto cut_and_turn = [](const KORMBSplineNetDef3D& net, const Gk_Domain& u_range) {
    return KORMBSplineNetDef3D(net.KORMBSplineDefPolygon3D::subset(u_range), net.v_periodic_, net.v_knots_)
        .transposed();
  };
  // The first call cuts in u and leaves v in its place; the second cuts that and restores the
  // order. An undefined first cut stays undefined through the second.
  return cut_and_turn(cut_and_turn(*this, range.u()), range.v());
}
