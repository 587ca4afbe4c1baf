#pragma once

#include "core/pooled.h"
#include "entities/structure/iges_subfigdef_308.h"

// One placement of a subfigure definition: scaled, then moved by the instance's matrix, then shifted by the position.
class KRIGES_API iges_subfiginst_408 final : public iges_entity, public kriges::Pooled<iges_subfiginst_408> {
 public:
  iges_subfiginst_408() = default;
  iges_subfiginst_408(int de, iges_scan& scan);
  iges_subfiginst_408(iges_subfigdef_308Handle definition, double x, double y, double z, double scale);
  // An instance, at the origin, of a new definition that has the group's members and colour.
  explicit iges_subfiginst_408(const iges_associate_402Handle& group);

  int entity_id() const override { return kriges::entity_type::subfigure_instance; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  iges_entityHandle copy() const override { return make_handle<iges_subfiginst_408>(*this); }
  // Moves the placement. The scale of `m` acts on where the instance stands, not on its size.
  void apply(const iges_xform_124& m) override;
  // Applies the own matrix of the definition; the instance keeps its own.
  void apply() override;
  // Takes only the scale of `m`.
  void applyUnit(const iges_xform_124& m);

  iges_subfigdef_308Handle get_subfigdef() const { return definition_; }
  double get_x() const { return position_.x(); }
  double get_y() const { return position_.y(); }
  double get_z() const { return position_.z(); }
  double get_scale() const { return scale_; }
  void setScale(double scale) { scale_ = scale; }

 private:
  iges_subfigdef_308Handle definition_;
  iges_genpoint3 position_{0.0, 0.0, 0.0};
  double scale_ = 1.0;
};

namespace kriges {

// The scale in parameter `n` of an instance or an array: 1 when it is empty, missing or zero.
double instance_scale_at(const iges_pd_record& record, int n);

}  // namespace kriges
