#pragma once

#include <array>
#include <utility>
#include <vector>

#include "korm/base/array.h"
#include "korm/base/handle.h"
#include "topology/handles.h"

// The orientation of a shell as the repair of a solid runs it, on numbers of its own (see shell_orientation.cpp).
namespace kriges {

class RepairJournal;

class OrderUnit;
using OrderUnitHandle = Handle<OrderUnit>;
struct ShellUnit;

// The edges that the growing unit shares with one neighbour, by their numbers in the shell.
struct UnitNeighbours {
  std::vector<int> sharedEdges;
  std::array<OrderUnit*, 2> units{};  // the growing unit, then the neighbour
};

// The faces of one shell while its units are grown and merged.
//
// What the repair reads of the tags is read once, when the shell is made: each face and each edge gets a number, each
// face the list of its coedges and each edge the list of its uses (face and sense, in ring order). Growing and merging
// work on these lists alone. A reversed face changes the senses in the lists at once, and its tags when the whole shell
// has come out: in the same order, but in one pass that overlaps the reads of the tags.
class RepairShell {
 public:
  // The journal, when there is one, keeps what turning the faces over changes.
  RepairShell(const KORMDynamicArray<IGES_FaceTagHandle>& faces, RepairJournal* journal);
  RepairShell(const RepairShell&) = delete;
  RepairShell& operator=(const RepairShell&) = delete;

  // Grows the units of consistent faces, then merges them into the largest, turning every other ring of them over.
  void orient();

  // The faces not yet placed in a unit, in the shell's order; -1 when none is left.
  bool hasRemaining();
  int firstRemaining();
  bool isRemaining(int face) const { return face >= 0 && faces_info_[face].owner < 0; }
  // Places the face in the unit; false when it is there already.
  bool claim(int face, OrderUnit* unit);

  // Whether the edge's uses run the same way, as they do now (see iges_repair_edge_has_same_sense).
  bool hasSameSense(int edge) const;

  KORMDynamicArray<UnitNeighbours> findNeighbours(OrderUnit& unit);

 private:
  friend class OrderUnit;
  friend struct ShellUnit;

  // One coedge of a face, in loop order.
  struct Use {
    int edge;   // -1 without one
    bool tied;  // it has a partner other than itself
  };
  // One edge on the boundary of one unit: a link both in that unit's boundary, in order of entry, and in the list of
  // the places of the edge.
  struct Place {
    int edge;
    bool same_sense;
    int unit;  // its number
    int next;
    int previous;
    int next_of_edge;
  };
  struct Reading;

  void read_uses(Reading& reading);
  void read_rings(Reading& reading);
  void read_ring_from_tags(int edge, Reading& reading);

  void grow_units();
  void merge_units();
  void absorb_neighbours(OrderUnit& growing);
  void drop(OrderUnit& unit);

  // The uses of a face, and the slots of an edge's ring.
  const Use* first_use(int face) const { return uses_.data() + faces_info_[face].first_use; }
  const Use* end_use(int face) const { return uses_.data() + faces_info_[face + 1].first_use; }
  const int* first_slot(int edge) const { return slots_.data() + first_slots_[edge]; }
  const int* end_slot(int edge) const { return slots_.data() + first_slots_[edge + 1]; }
  int& first_place(int edge) { return first_places_[edge]; }
  int first_place(int edge) const { return first_places_[edge]; }
  // A slot is the number of the use's face times two, plus one when the use runs forward.
  static int make_slot(int face, bool forward) { return 2 * face + forward; }
  static int face_of(int slot) { return slot >> 1; }  // -1 for a face outside the shell
  static bool is_forward(int slot) { return slot & 1; }

  // The unit's place of the edge, -1 when the edge is not on its boundary.
  int place_of(int edge, const OrderUnit* unit) const;
  int number_of(OrderUnit& unit);
  int add_place(int edge, OrderUnit& unit, bool same_sense);
  void remove_place(int place);
  OrderUnit* first_other_holder(int edge, const OrderUnit* unit) const;
  void reverse_face(int face);
  void turn_over_reversed_faces();

  std::vector<IGES_FaceTag*> faces_;  // the caller's list keeps them
  std::vector<Use> uses_;
  std::vector<int> use_slots_;  // in the ring of the use's edge, -1 when the ring lacks the coedge
  // A coedge in the ring of an edge other than its own has a slot there too: (use, slot), by use.
  std::vector<std::pair<int, int>> other_slots_;
  // What the shell's faces hold. There is one more face, whose first use ends the list of the last.
  struct Face {
    int first_use = 0;
    int next = -1;   // after the face in its unit
    int owner = -1;  // the number of its unit, -1 while it remains
  };
  std::vector<Face> faces_info_;
  // The rings of the edges, one after another, and where each begins. There is one more edge, whose first slot ends
  // the ring of the last.
  std::vector<int> slots_;
  std::vector<int> first_slots_;
  std::vector<int> first_places_;  // of each edge, -1 without one

  int front_ = 0;  // no face before it remains
  std::vector<Place> places_;
  std::vector<int> reversed_;  // faces whose tags are still to be turned over, in order

  KORMDynamicArray<OrderUnitHandle> all_units_;  // by number
  KORMDynamicArray<OrderUnitHandle> units_;      // those with a boundary, in order of growth
  int live_units_ = 0;
  int pass_ = 0;  // of findNeighbours, which marks the neighbours it has met
  RepairJournal* journal_;
};

// A set of faces of one shell whose orientations agree, and the edges where it meets the rest of the shell. Faces and
// edges are the shell's numbers.
class OrderUnit : public KORMReferenceCount {
 public:
  int getNumberOfFaces() const { return face_count_; }
  bool hasBoundary() const { return boundary_size_ > 0; }

  // The next face that keeps the unit consistent, from the shell's faces not yet placed.
  bool nextFace(int& face, RepairShell& shell);
  bool addFace(int face, RepairShell& shell);
  int findFaceAcross(int edge, const RepairShell& shell) const;
  bool merge(const UnitNeighbours& group, RepairShell& shell);
  void reverse(RepairShell& shell);

  template <class Visit>
  void for_each_face(const RepairShell& shell, Visit&& visit) const {
    for (int face = first_face_, left = face_count_; left > 0; face = shell.faces_info_[face].next, --left) visit(face);
  }

 private:
  friend class RepairShell;
  friend struct ShellUnit;

  void append_face(int face, RepairShell& shell);

  int first_face_ = -1;
  int last_face_ = -1;
  int face_count_ = 0;
  // The boundary, as places of the shell. The cursor has passed over the edges that cannot lead this unit on, and
  // never will; -1 past the end, where the next edge to come in will be.
  int boundary_head_ = -1;
  int boundary_tail_ = -1;
  int cursor_ = -1;
  int boundary_size_ = 0;
  int number_ = -1;    // in the shell's list of all units
  int position_ = -1;  // in the shell's list of units
  bool live_ = true;
  int met_in_pass_ = 0;
  int group_ = 0;
};

}  // namespace kriges
