#pragma once

#include "korm/base/hash_map.h"
#include "korm/base/interval.h"
#include "korm/base/point.h"
#include "writing/creator.h"

namespace kriges {
class SeamTracer;
}

// Writes the lumps of one source body as solids 186 that share one edge list 504 and one vertex list 502.
// Edges and vertices are shared by their identity in the source, never by their position.
class KRIGES_API KORMIgesBRepCreator : public kriges::Creator {
 public:
  using Creator::Creator;

  // Answers whether it made a solid. Call it once.
  bool createBody(const KORMIdentifier& body);
  // False when a solid lacks a shell, a shell its faces, a face its surface or its loops, or a loop one of its edges.
  // Such a gap can leave every edge with two sides.
  bool is_complete() const { return complete_; }

 private:
  void create_edges(const KORMHashList<KORMIdentifier>& edges);
  void create_lumps(const KORMIdentifier& body);

  // `volume` is one item of a lump: its first shell is the outer one, the others are voids.
  iges_msbo_186Handle createLump(const KORMIdentifier& volume);
  iges_shell_514Handle createShell(const KORMIdentifier& shell);
  iges_face_510Handle createFace(const KORMIdentifier& face, bool forward);
  // A loop of the face that createFace writes, on its surface.
  iges_loop_508Handle createLoop(const KORMIdentifier& loop);
  // Sets the positions of the edge's ends in the vertex list, unless there is no curve.
  iges_curveHandle createEdge(const KORMIdentifier& edge, int& start, int& end);
  // The position in the vertex list; 0 for a vertex without a point.
  int createVertex(const KORMIdentifier& vertex);
  int add_point(const KORMPoint3D& point);

  // Positions in the two lists, counted from 1.
  KORMHashMap<KORMIdentifier, int> edge_indexes_;
  KORMHashMap<KORMIdentifier, int> vertex_indexes_;
  iges_vertlist_502Handle vertices_;
  iges_edgelist_504Handle edges_;
  bool complete_ = true;
  // Of the face whose loops are being written.
  const kriges::SeamTracer* tracer_ = nullptr;
  bool face_forward_ = true;
  Gk_BiLinMap to_source_;  // from the written surface's parameters to the source face's
};
