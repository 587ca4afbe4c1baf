#pragma once

#include "entities/iges_surface.h"
#include "entities/move.h"

// The straight lines between two rails. Each rail is a curve or a point; only a root's may be composite.
class KRIGES_API iges_ruledsurf_118 final : public kriges::MovesItsData<iges_surface> {
 public:
  iges_ruledsurf_118() = default;
  iges_ruledsurf_118(int de, iges_scan& scan);
  iges_ruledsurf_118(iges_entityHandle first, iges_entityHandle second, int direction, int developable,
                     iges_xform_124Handle xform);

  int entity_id() const override { return kriges::entity_type::ruled_surface; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  iges_entityHandle copy() const override { return make_handle<iges_ruledsurf_118>(*this); }
  void getBounds(double* u_min, double* u_max, double* v_min, double* v_max) const override;

  iges_entityHandle get_first_entity() const { return first_; }
  iges_entityHandle get_second_entity() const { return second_; }
  // 0 joins the starts of the rails; 1 joins the start of one to the end of the other.
  int get_direction() const { return direction_; }

 private:
  void move_data(kriges::Move& move) override;

  iges_entityHandle first_;
  iges_entityHandle second_;
  int direction_ = 0;
  int developable_ = 0;
};
