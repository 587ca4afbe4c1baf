#pragma once

#include "entities/curves/points.h"
#include "entities/iges_curve.h"

// A planar curve at a distance from a base curve. It only holds the definition: a curve tag computes the offset.
class KRIGES_API iges_offsetcrv_130 final : public iges_curve {
 public:
  enum DistanceFlag : int { constant_distance = 1, linear_distance = 2, distance_by_function = 3 };
  enum TaperFlag : int { taper_by_arc_length = 1, taper_by_parameter = 2 };

  struct Offset {
    int distance_flag = 0;
    int function_coordinate = 0;
    int taper_flag = 0;  // TaperFlag: whether TD1 and TD2 are arc lengths or parameters.
    double d1 = 0, td1 = 0;
    double d2 = 0, td2 = 0;
    KORMPoint3D normal = kriges::unset_point3;
    double start = 0, end = 0;
  };

  iges_offsetcrv_130(int de, iges_scan& scan);
  // Copies the base curve and the distance function too.
  iges_offsetcrv_130(const iges_offsetcrv_130& other);

  int entity_id() const override { return kriges::entity_type::offset_curve; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  using iges_curve::apply;
  void apply(const iges_xform_124& m) override;
  iges_curveHandle make_copy() const override { return make_handle<iges_offsetcrv_130>(*this); }

  // These are the base curve's: no offset is applied.
  iges_genpoint3 getStartPoint() const override { return base_ ? base_->getStartPoint() : iges_genpoint3(); }
  iges_genpoint3 getEndPoint() const override { return base_ ? base_->getEndPoint() : iges_genpoint3(); }
  double getStartParam() const override { return base_ ? base_->getStartParam() : 0.0; }
  double getEndParam() const override { return base_ ? base_->getEndParam() : 0.0; }
  void reverse() override;
  std::size_t bulk() const override { return iges_curve::bulk() + curves_bulk_; }

  // Never empty when the entity is valid.
  iges_curveHandle get_base_curve() const { return base_; }
  iges_curveHandle get_distance_function() const { return function_; }
  const Offset& offset() const { return offset_; }

 private:
  bool read_parameters(const iges_pd_record& record, iges_scan& scan);

  iges_curveHandle base_;
  iges_curveHandle function_;
  Offset offset_;
  std::size_t curves_bulk_ = 0;
};

using iges_offsetcrv_130Handle = Handle<iges_offsetcrv_130>;
