#pragma once

#include "korm/base/hash_map.h"
#include "korm/base/point.h"
#include "writing/creator.h"
#include "writing/curves/seam_tracer.h"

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
  // One use of an edge, or of a vertex where the edge is a point, as the loop that is written takes it.
  struct Use {
    kriges::Stretch stretch;
    int index;   // of the edge
    bool along;  // with the edge
    int end;     // the vertex at which the use ends
  };
  // `forward`: the face runs with its surface.
  iges_loop_508Handle createLoop(const KORMIdentifier& loop, bool forward, const kriges::SeamTracer& tracer);
  iges_loop_508Handle written_loop(const std::vector<Use>& uses, const kriges::SeamTracer& tracer) const;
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
};
