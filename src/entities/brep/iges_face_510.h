#pragma once

#include <utility>

#include "core/pooled.h"
#include "entities/brep/iges_loop_508.h"
#include "entities/iges_surface.h"
#include "entities/values/iges_xform_124.h"

// A portion of a surface, bounded by loops that have it on their left as seen against the surface's normal.
class KRIGES_API iges_face_510 final : public kriges::BRepEntity, public kriges::Pooled<iges_face_510> {
 public:
  iges_face_510() = default;
  // `parts` holds what the face's solid has read so far.
  iges_face_510(int de, iges_scan& scan, kriges::SolidParts* parts = nullptr);

  int entity_id() const override { return kriges::entity_type::face; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  void join_move(kriges::Move& move) override;
  // As the surface's parameters move when `matrix` moves the face: its loops' parameter curves go along. Asked
  // before the surface moves.
  void moveParameterCurves(const iges_xform_124& matrix);
  iges_entityHandle copy_for_move() const override { return make_handle<iges_face_510>(*this); }

  iges_surfaceHandle get_surface() const { return surface_; }
  int no_of_loops() const { return loops_.count(); }
  const KORMDynamicArray<iges_loop_508Handle>& loops() const { return loops_; }
  // Counts from 0; empty outside the list.
  iges_loop_508Handle get_loop(int index) const { return loops_.valueAt(index); }
  iges_loop_508Handle operator[](int index) const { return get_loop(index); }
  // Whether the first loop is the outer one.
  bool getOuterLoopFlag() const { return outer_loop_flag_ == 1; }

  void setGeometry(iges_surfaceHandle surface) { surface_ = std::move(surface); }
  // An outer loop goes first. Also makes the face valid.
  void addLoop(iges_loop_508Handle loop, int outer);

 private:
  void move_parameter_curves(const iges_xform_124& parameters);

  int outer_loop_flag_ = 0;
  iges_surfaceHandle surface_;
  KORMDynamicArray<iges_loop_508Handle> loops_;
};
