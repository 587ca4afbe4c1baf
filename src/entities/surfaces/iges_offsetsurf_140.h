/*
 * Holds a base surface by handle together with a signed distance and an indicator point. The
 * getters give these back as stored, and no offset geometry is worked out in this class.
 */
#pragma once

#include "entities/iges_surface.h"
#include "entities/move.h"

// Another surface, moved along its normals by a signed distance.
class KRIGES_API iges_offsetsurf_140 final : public kriges::MovesItsData<iges_surface> {
 public:
  iges_offsetsurf_140() = default;
  iges_offsetsurf_140(int de, iges_scan& scan);
  iges_offsetsurf_140(const iges_genpoint3& indicator, double distance, iges_surface* base, iges_xform_124* xform);

  int entity_id() const override { return kriges::entity_type::offset_surface; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  iges_entityHandle copy() const override { return make_handle<iges_offsetsurf_140>(*this); }
  void getBounds(double* u_min, double* u_max, double* v_min, double* v_max) const override;

  iges_surfaceHandle get_orig_surface() const { return base_; }
  double getOffsetDist() const { return distance_; }
  iges_genpoint3 getOffsetIndicator() const { return indicator_; }

 private:
  // Private, because callers move the surface through the base class, which hands the move on to
  // the data here.
  void move_data(kriges::Move& move) override;

  iges_genpoint3 indicator_;
  double distance_ = 0.0;
  iges_surfaceHandle base_;
};
