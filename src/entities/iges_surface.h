#pragma once

#include "entities/iges_entity.h"

// An untrimmed surface.
class KRIGES_API iges_surface : public iges_entity {
 public:
  iges_surface() = default;
  iges_surface(int de, iges_scan& scan) : iges_entity(de, scan) {}

  using iges_entity::apply;
  void apply(const iges_xform_124& m) override = 0;
  iges_entityHandle copy() const override = 0;

  virtual void getBounds(double* u_min, double* u_max, double* v_min, double* v_max) const = 0;
  // Any holder may still need a surface's data, so it is freed only with the surface.
  virtual void ReleaseData() {}

  // How often the surface fetcher has handed the surface out.
  int instance_count() const { return instance_count_; }
  void incrSrfInstCount() { ++instance_count_; }

 protected:
  iges_surface(const iges_surface&) = default;
  iges_surface& operator=(const iges_surface&) = default;

 private:
  int instance_count_ = 1;
};
