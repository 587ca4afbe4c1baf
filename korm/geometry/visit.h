#pragma once

#include "korm/geometry/surfaces.h"

// Reaches the definition of any curve or surface, views and wrappers included. Internal to the geometry.
namespace korm {

// Calls `action` with the curve's definition, and answers the map from its parameter to the curve's.
template <class Point, class Action>
Gk_LinMap visit_definition(const KORMBaseCurve<Point>& curve, Action&& action) {
  struct Visitor final : KORMCurveCallback<Point> {
    explicit Visitor(Action& to_call) : call(to_call) {}
    using KORMCurveCallback<Point>::doCallback;
    void doCallback(const KORMBSCurveDef<Point>& definition) override { call(definition); }
    void doCallback(const KORMEllipseDef<Point>& definition) override { call(definition); }
    void doCallback(const KORMLineDef<Point>& definition) override { call(definition); }
    Action& call;
  } visitor(action);
  curve.traverse(&visitor);
  return visitor.paramMap();
}

// How a surface lies on its definition.
struct Wrapping {
  Gk_BiLinMap map;
  bool forward;
};

template <class Action>
Wrapping visit_definition(const Gk_BaseSurface3& surface, Action&& action) {
  struct Visitor final : Gk_SurfaceCallback3 {
    explicit Visitor(Action& to_call) : call(to_call) {}
    using Gk_SurfaceCallback3::doCallback;
    void doCallback(const Gk_OffsetSurface3Def& definition, bool) override { call(definition); }
    void doCallback(const Gk_SweptSurface3Def& definition, bool) override { call(definition); }
    void doCallback(const Gk_SpunSurface3Def& definition, bool) override { call(definition); }
    void doCallback(const Gk_Torus3Def& definition, bool) override { call(definition); }
    void doCallback(const Gk_Cone3Def& definition, bool) override { call(definition); }
    void doCallback(const Gk_Ellipsoid3Def& definition, bool) override { call(definition); }
    void doCallback(const Gk_BSSurface3Def& definition, bool) override { call(definition); }
    void doCallback(const Gk_Plane3Def& definition, bool) override { call(definition); }
    Action& call;
  } visitor(action);
  surface.traverse(&visitor);
  return {visitor.paramMap(), visitor.sameSense()};
}

// The definition of a curve or a surface if it is of the kind asked for, else null. It lives as long as they do.
template <class Definition, class Geometry>
const Definition* definition_of(const Geometry& geometry) {
  const Definition* found = nullptr;
  visit_definition(geometry, [&]<class Kind>(const Kind& definition) {
    if constexpr (std::is_same_v<Kind, Definition>) found = &definition;
  });
  return found;
}

}  // namespace korm
