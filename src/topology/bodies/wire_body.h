#pragma once

#include <memory>

#include "core/pooled.h"
#include "topology/bodies/body_part.h"
#include "topology/bodies/first_in_place.h"

class iges_compcur_102;
using iges_compcur_102Handle = Handle<iges_compcur_102>;

// The curves and points of a body and the edges and lone ("dot") vertices built over them.
class KRIGES_API Iges_WireBody : public kriges::BodyPart, public kriges::Pooled<Iges_WireBody> {
 public:
  Iges_WireBody() = default;
  // The copy shares the elements and the tags; its list of distinct vertices is made anew when asked for.
  Iges_WireBody(const Iges_WireBody& other);

  void addWire(const iges_entityHandle& entity);

  // Builds the edges or the dot vertex of one entity; a curve that fails is reported and left out.
  void createWire(const iges_entityHandle& entity);
  // Builds every element. Answers whether any edge was offered to the degeneracy fix.
  bool build();

  int getNumberOfWireEdges() const { return coedges_.count(); }
  IGES_EdgeTagHandle getWireEdgeAt(int index) const;
  KORMDynamicArray<IGES_EdgeTagHandle> getWireEdges() const;

  int getNumberOfDotVertices() const { return dots_.count(); }
  IGES_VertexTagHandle getDotVertexAt(int index) const;
  KORMDynamicArray<IGES_VertexTagHandle> getDotVertices() const;

  // The distinct end vertices of the edges, in the order met.
  int GetNumberOfWireVertices() const;
  IGES_VertexTag* GetWireVertexAt(int index) const;

  void unHook();

 private:
  bool move_tags(kriges::TopologyMover& mover) override;
  void add_edge(const iges_curveHandle& curve);
  void add_edges_of(const iges_compcur_102Handle& composite);
  void add_dot(const iges_entityHandle& point);
  void add_dots_of(const iges_entityHandle& point_set);
  int FillWireVertexList() const;

  // One for each edge, which no loop holds; the edges are theirs.
  kriges::FirstInPlace<IGES_CoedgeTagHandle> coedges_;
  kriges::FirstInPlace<IGES_VertexTagHandle> dots_;
  // Kept alive by the edges. Made when asked for, which few are.
  mutable std::unique_ptr<KORMDynamicArray<IGES_VertexTag*>> vertices_;
};

// Appends the leaf curves of a composite, depth first, leaving out copious data that is no curve.
KRIGES_API void collectCompositeMembers(const iges_compcur_102Handle& composite,
                                        KORMDynamicArray<iges_curveHandle>& members);

// Gives a member the composite's line font and line weight where it has none of its own.
KRIGES_API void copyCompositeLineAttributes(const iges_compcur_102Handle& composite, const iges_curveHandle& member);

// Opens the end legs of a four-point 126 when both have no length. Answers whether it did.
KRIGES_API bool fixDegenerateSplineEnds(const iges_entityHandle& entity);
