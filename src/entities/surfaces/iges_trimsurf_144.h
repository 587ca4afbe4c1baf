#pragma once

#include "core/pooled.h"
#include "entities/surfaces/iges_crvparsurf_142.h"

// A surface with an outer boundary and holes. Without an outer boundary it reaches to the edge of its domain.
class KRIGES_API iges_trimsurf_144 final : public kriges::CompoundEntity, public kriges::Pooled<iges_trimsurf_144> {
 public:
  iges_trimsurf_144() = default;
  iges_trimsurf_144(int de, iges_scan& scan);

  int entity_id() const override { return kriges::entity_type::trimmed_surface; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  iges_entityHandle copy() const override { return make_handle<iges_trimsurf_144>(*this); }

  iges_surfaceHandle get_surface() const { return surface_; }
  // Both answer an empty handle for a boundary that is absent or not valid.
  iges_crvparsurf_142Handle get_outer_crv() const;
  iges_crvparsurf_142Handle get_inner_crv(int index) const;
  int get_n_inner_crvs() const { return inner_.count(); }

  // Sets the surface of the boundaries too.
  void setGeometry(iges_surfaceHandle surface);
  // A second outer loop becomes an inner one. The entity is valid once it has an outer one.
  void addLoop(iges_crvparsurf_142Handle loop, bool outer);
  // Whether a mirror has made the boundaries run the other way round a normal that has stayed on its side, so that
  // a face built on them keeps its side only with its loops turned.
  bool boundaries_turned() const { return boundaries_turned_; }

 private:
  void move_data(kriges::Move& move) override;
  void read_boundaries(const iges_pd_record& record, iges_scan& scan);

  iges_surfaceHandle surface_;
  iges_crvparsurf_142Handle outer_;
  KORMDynamicArray<iges_crvparsurf_142Handle> inner_;
  bool boundaries_turned_ = false;
};
