#pragma once

#include "entities/iges_entity.h"

// A curve. Its points are in definition space: the curve's matrix is not applied to them.
class KRIGES_API iges_curve : public iges_entity {
 public:
  iges_curve() = default;
  iges_curve(int de, iges_scan& scan) : iges_entity(de, scan) {}

  using iges_entity::apply;
  void apply(const iges_xform_124& m) override = 0;
  iges_entityHandle copy() const override { return make_copy(); }

  virtual iges_genpoint3 getStartPoint() const = 0;
  virtual iges_genpoint3 getEndPoint() const = 0;
  virtual double getStartParam() const = 0;
  virtual double getEndParam() const = 0;
  // A curve ignores the ways of placing its ends that it has no use for.
  virtual void setStartPoint(double) {}
  virtual void setStartPoint(const iges_genpoint3&) {}
  virtual void setEndPoint(double) {}
  virtual void setEndPoint(const iges_genpoint3&) {}
  virtual iges_curveHandle make_copy() const = 0;
  virtual void reverse() = 0;
  virtual bool isParametric() const { return false; }
  // Any holder may still need a curve's data, so it is freed only with the curve.
  virtual void ReleaseData() {}
  // Roughly what a deep copy costs, or building the curve where that costs more, counted in control points. A shared
  // member counts once for each use.
  virtual std::size_t bulk() const { return bulk_of_entity; }

  // How often the curve fetcher has handed the curve out.
  int instance_count() const { return instance_count_; }
  void incrCurInsCount() { ++instance_count_; }

 protected:
  iges_curve(const iges_curve&) = default;
  iges_curve& operator=(const iges_curve&) = default;

  // What the copy of a curve takes of its source besides its data: the validity, and a matrix of its own.
  void copy_state_from(const iges_curve& source) {
    setTransform(source.copy_of_xform());
    setValidity(source.checkValidity());
  }

 private:
  static constexpr std::size_t bulk_of_entity = 16;

  int instance_count_ = 1;
};
