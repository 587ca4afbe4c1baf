#pragma once

#include <array>
#include <utility>

#include "core/pooled.h"
#include "entities/brep/iges_face_510.h"

// One face of a shell and the side of it that the shell shows.
class KRIGES_API iges_514_data final : public KORMReferenceCount, public kriges::Pooled<iges_514_data> {
 public:
  iges_514_data() = default;
  iges_514_data(iges_face_510Handle used_face, int flag) : orientation(flag), face(std::move(used_face)) {}

  void apply(const iges_xform_124& m);
  void apply() {}
  void join_move(kriges::Move& move);

  // Has the face write itself, after which the parameters can be appended to a record or a stream.
  void write_face_data(std::FILE* de_stream, std::FILE* pd_stream) const;
  std::array<int, 2> parameters() const;
  int write_to_iges_file(char*& cursor) const;
  int write_to_iges_file(std::FILE* stream) const;

  int orientation = 0;  // 1 when the surface's normal points out of the material.
  iges_face_510Handle face;
};

// A set of oriented faces: closed in form 1, open in form 2. A face that could not be read is kept, not valid.
class KRIGES_API iges_shell_514 final : public kriges::BRepEntity, public kriges::Pooled<iges_shell_514> {
 public:
  iges_shell_514() = default;
  // `parts` holds what the shell's solid has read so far.
  iges_shell_514(int de, iges_scan& scan, kriges::SolidParts* parts = nullptr);

  int entity_id() const override { return kriges::entity_type::shell; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  void join_move(kriges::Move& move) override;
  iges_entityHandle copy_for_move() const override { return make_handle<iges_shell_514>(*this); }

  int no_of_faces() const { return uses_.count(); }
  const KORMDynamicArray<iges_514_dataHandle>& face_uses() const { return uses_; }
  // These count from 0, and answer an empty handle or -1 outside the list.
  iges_face_510Handle get_face(int index) const { return uses_.hasIndex(index) ? uses_[index]->face : nullptr; }
  iges_face_510Handle operator[](int index) const { return get_face(index); }
  int get_orientation_flag(int index) const { return uses_.hasIndex(index) ? uses_[index]->orientation : -1; }

  // Sets the number of faces. Any that this adds are uses without a face.
  void initialize(int count);
  // Also makes the shell valid.
  void addFace(iges_face_510Handle face, int orientation);

 private:
  KORMDynamicArray<iges_514_dataHandle> uses_;
};
