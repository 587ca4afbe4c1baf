#pragma once

#include <utility>

#include "core/pooled.h"
#include "entities/brep/iges_shell_514.h"

// The shell around a cavity.
class KRIGES_API iges_186_void final : public KORMReferenceCount {
 public:
  iges_186_void(iges_shell_514Handle void_shell, int flag) : orientation(flag), shell(std::move(void_shell)) {}

  void join_move(kriges::Move& move) { move(shell); }

  int orientation;
  iges_shell_514Handle shell;
};

// A solid: one outer shell and any number of voids.
class KRIGES_API iges_msbo_186 final : public kriges::CompoundEntity, public kriges::Pooled<iges_msbo_186> {
 public:
  iges_msbo_186() = default;
  iges_msbo_186(int de, iges_scan& scan);
  // Shares the shells. The copy has a matrix and a Directory Entry of its own, and is not valid.
  iges_msbo_186(const iges_msbo_186& other);

  int entity_id() const override { return kriges::entity_type::solid; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  iges_entityHandle copy() const override { return make_handle<iges_msbo_186>(*this); }

  iges_shell_514Handle getShell() const { return shell_; }
  // Also makes the solid valid.
  void setShell(iges_shell_514Handle shell);
  int orientation() const { return orientation_; }
  void setOrientation(int flag) { orientation_ = flag; }

  int get_n_void_shells() const { return voids_.count(); }
  const KORMDynamicArray<iges_186_voidHandle>& voids() const { return voids_; }
  // Counts from 0; empty outside the list.
  iges_shell_514Handle get_void_shell(int index) const {
    return voids_.hasIndex(index) ? voids_[index]->shell : nullptr;
  }
  iges_shell_514Handle operator[](int index) const { return get_void_shell(index); }
  void addVoidShell(iges_shell_514Handle shell, int orientation);
  // The face uses of all its shells.
  int face_count() const;

  // Collects every edge of every edge list that a loop of any shell refers to.
  void getUniqueEdges();
  // Collects the ends of the edges collected so far.
  void getUniqueVertices();
  // Collects one more point, unless that very object is there already.
  void setVertex(const iges_genpoint3Handle& point) { vertices_.add(point); }
  // What has been collected, each object once. Callers keep their indices, from 0, in range.
  int get_no_of_edges() const { return edges_.count(); }
  int get_no_of_vertices() const { return vertices_.count(); }
  iges_504_edgeHandle getEdge(int index) const { return edges_[index]; }
  iges_genpoint3Handle getVertex(int index) const { return vertices_[index]; }

  // Gives the solid's colour to the faces of its outer shell that have none, or to all when the option says so.
  void propogateColor();

 private:
  void move_data(kriges::Move& move) override;
  bool read_shells(const iges_pd_record& record, iges_scan& scan);

  int orientation_ = 0;
  iges_shell_514Handle shell_;
  KORMDynamicArray<iges_186_voidHandle> voids_;
  KORMHashList<iges_504_edgeHandle> edges_;
  KORMHashList<iges_genpoint3Handle> vertices_;
};
