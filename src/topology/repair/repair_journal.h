#pragma once

#include <optional>
#include <vector>

#include "korm/base/array.h"
#include "korm/base/point.h"
#include "topology/handles.h"

namespace kriges {

// What a repair changes in the tags of a solid, each tag as it was before its first change, so that a repair that
// fails can leave the solid exactly as it found it. A tag may be kept again after it changed: undoing goes by the
// first time that each one was kept.
class RepairJournal {
 public:
  void keep(IGES_FaceTag& face);      // its sense
  void keep(IGES_LoopTag& loop);      // its list of coedges
  void keep(IGES_CoedgeTag& coedge);  // its sense, and the coedges before and after it
  void keep(IGES_EdgeTag& edge);      // its two vertices
  void keep(IGES_VertexTag& vertex);  // its point and its edges
  // All that turning the face over changes: its sense, its loops and their coedges.
  void keep_turned(IGES_FaceTag& face);

  // Sets every tag kept back as it was, and forgets them.
  void undo();

 private:
  struct FaceState {
    IGES_FaceTagHandle face;
    bool forward;
  };
  struct LoopState {
    IGES_LoopTagHandle loop;
    KORMDynamicArray<IGES_CoedgeTagHandle> coedges;
  };
  struct CoedgeState {
    IGES_CoedgeTagHandle coedge;
    bool forward;
    IGES_CoedgeTagHandle next;
    IGES_CoedgeTagHandle previous;
  };
  struct EdgeState {
    IGES_EdgeTagHandle edge;
    IGES_VertexTagHandle start;
    IGES_VertexTagHandle end;
  };
  struct VertexState {
    IGES_VertexTagHandle vertex;
    std::optional<KORMPoint3D> point;
    KORMDynamicArray<IGES_EdgeTagHandle> edges;
  };

  void undo_links(const std::vector<CoedgeState>& coedges);

  std::vector<FaceState> faces_;
  std::vector<LoopState> loops_;
  std::vector<CoedgeState> coedges_;
  std::vector<EdgeState> edges_;
  std::vector<VertexState> vertices_;
};

}  // namespace kriges
