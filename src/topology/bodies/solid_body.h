#pragma once

#include <optional>

#include "topology/bodies/body_part.h"

// The manifold solids 186 of a body and the lumps built over them.
class KRIGES_API Iges_SolidBody : public kriges::BodyPart {
 public:
  void addLump(const iges_entityHandle& solid);
  void CreateLump(const iges_entityHandle& solid);
  // Builds the lump of every element that has none yet.
  void build();

  // Flags the solid as bad unless every coedge has one opposite partner and every loop's vertices join up.
  void checkTopology();
  bool isTopologyBad() const { return topology_bad_; }
  // Closes the gaps inside the loops and, when that succeeded everywhere, turns the faces of each shell to agree.
  // For callers outside the library: reading never repairs. Failures go to the log.
  void refineTopology();
  // A solid that is a member of a group is taken on trust.
  void SetGroupChildFlag(bool group_child) { group_child_ = group_child; }

  int getNumberOfLumps() const { return lumps_.count(); }
  IGES_LumpTagHandle getLumpAt(int index) const;

  // The lists hold each tag once; the counts and indexes see a tag once per shell that holds it.
  KORMDynamicArray<IGES_FaceTagHandle> getFaces() const;
  int getNumberOfFaces() const;
  IGES_FaceTagHandle getFaceAt(int index) const;
  KORMDynamicArray<IGES_EdgeTagHandle> getEdges() const;
  int getNumberOfEdges() const;
  IGES_EdgeTagHandle getEdgeAt(int index) const;

  void unHook();

 private:
  bool move_tags(kriges::TopologyMover& mover) override;
  const KORMDynamicArray<IGES_FaceTagHandle>& shell_faces() const;
  const KORMDynamicArray<IGES_EdgeTagHandle>& shell_edges() const;
  // Whoever changes the lumps, or the edges below them, calls this.
  void forget_lists();

  KORMDynamicArray<IGES_LumpTagHandle> lumps_;
  mutable std::optional<KORMDynamicArray<IGES_FaceTagHandle>> shell_faces_;
  mutable std::optional<KORMDynamicArray<IGES_EdgeTagHandle>> shell_edges_;
  bool topology_bad_ = false;
  bool group_child_ = false;
};
