#pragma once

#include "core/pooled.h"
#include "entities/iges_surface.h"
#include "entities/move.h"

// A curve, the directrix, swept along the line from its start to the terminate point. Only a root's may be composite.
class KRIGES_API iges_tabcyl_122 final : public kriges::MovesItsData<iges_surface>,
                                         public kriges::Pooled<iges_tabcyl_122> {
 public:
  iges_tabcyl_122() = default;
  iges_tabcyl_122(int de, iges_scan& scan);
  iges_tabcyl_122(iges_curveHandle directrix, const iges_genpoint3& terminate_point, iges_xform_124Handle xform);

  int entity_id() const override { return kriges::entity_type::tabulated_cylinder; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  iges_entityHandle copy() const override { return make_handle<iges_tabcyl_122>(*this); }
  void getBounds(double* u_min, double* u_max, double* v_min, double* v_max) const override;

  iges_curveHandle get_directrix() const { return directrix_; }
  iges_genpoint3 get_term_Pt() const { return terminate_point_; }

 private:
  void move_data(kriges::Move& move) override;

  iges_curveHandle directrix_;
  iges_genpoint3 terminate_point_;
};
