#pragma once

#include <cstdint>
#include <initializer_list>

#include "entities/iges_surface.h"
#include "korm/base/point.h"

// What several kinds of surface do alike.
namespace kriges {

// The surface under a bounded surface or a face, made physically dependent. Empty unless it is valid.
iges_surfaceHandle fetch_face_surface(int de, iges_scan& scan);

// Tells the user that `surface` cannot be swept from a composite curve.
void report_composite_rail(const iges_surface& surface);

// Whether the file's bounds on faces and coedges admit the pieces of a root swept along `rails`, where one of them is
// a composite: it becomes a face of four sides for each member of its longest composite, a count that a composite
// naming one member over and over multiplies without the file growing. Under a face the surface stays one, each rail
// one spline, but the same entity may stand alone elsewhere.
bool admits_pieces(const iges_surface& surface, std::initializer_list<const iges_entity*> rails, iges_scan& scan);

// A point of an entity's definition space, in model space.
iges_genpoint3 placed_by(const iges_entity& entity, iges_genpoint3 point);

// Whether a mirror turns the surface's normal to the other side of it. It does where the normal comes from the
// parameters; a plane surface keeps its given normal, and a round one its outward normal.
bool mirror_flips_normal(const iges_surface& surface);

// The control points that one evaluation of the surface combines: those of a patch of a spline surface, or of the
// surface under an offset; one for any other surface.
std::int64_t control_points_per_evaluation(const iges_surface& surface);

// The answer of getBounds.
struct ParameterBox {
  double u_min = 0.0;
  double u_max = 1.0;
  double v_min = 0.0;
  double v_max = 1.0;

  void store(double* u_low, double* u_high, double* v_low, double* v_high) const {
    *u_low = u_min;
    *u_high = u_max;
    *v_low = v_min;
    *v_high = v_max;
  }
};

}  // namespace kriges
