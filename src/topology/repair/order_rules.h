#pragma once

#include "korm/base/errors.h"

// The rules by which the orientation of a shell grows its units of consistent faces and merges them, written once for
// both kinds of unit: the library's own, on the numbers of a shell (shell_orientation.cpp), and the exported one, on
// the tags (order_units.cpp). A rule sees the unit through a view, which refers to the unit and names an edge and a
// face as that unit does, and which offers:
//   has_faces(), has_boundary()
//   same_sense(edge)                 whether the edge's uses run the same way, as they do now (see same_sense_of)
//   place_of(edge)                   where the edge is on the boundary, -1 when it is not there
//   enter(edge, same_sense), leave(edge, place)
//   is_same_sense_edge(edge)         on the boundary, and same-sense
//   claim(face)                      takes the face into the unit; false when it was there already
//   for_each_tied_use(face, visit)   visit(has_edge, edge) for each coedge of the face with a partner other than itself
//   for_each_edge_of(face, visit)    for the edge of each coedge of the face that has one, until visit answers true
//   for_each_boundary_edge(visit)    in order of entry
//   first_other_holder(edge)         the first other unit whose boundary holds the edge, null for none
//   try_boundary_edges(accept)       accept(edge, same_sense) along the boundary until it answers true; the unit may
//                                    pass over for good the edges that can never be accepted again
//   first_remaining(face), face_across(edge, face)   false when there is no such face
//   take_faces_of(other)
namespace kriges {

// Whether an edge's uses run the same way, from how many run forward and how many backward: two more one way than the
// other. An edge of more than two uses that differ so is one that the repair does not handle: "Unsupported_Operation".
bool same_sense_of(int forward, int backward);

// An edge that the unit's faces meet once more comes onto its boundary when it is not there, and leaves it when it is.
template <class Unit, class Edge>
void toggle_boundary(const Unit& unit, const Edge& edge) {
  const bool same_sense = unit.same_sense(edge);
  const int place = unit.place_of(edge);
  if (place < 0) return unit.enter(edge, same_sense);
  // A same-sense edge closing inside the unit: the faces around it cannot all agree.
  if (same_sense) Gk_ErrMgr::raise("Unknown_Error");
  unit.leave(edge, place);
}

// A face that the unit holds already changes nothing.
template <class Unit, class Face>
void add_face(const Unit& unit, const Face& face) {
  if (!unit.claim(face)) return;
  unit.for_each_tied_use(face, [&](bool has_edge, const auto& edge) {
    if (!has_edge) Gk_ErrMgr::raise("Malformed_Data");  // a partner but no edge to share
    toggle_boundary(unit, edge);
  });
}

template <class Unit, class Face>
bool brings_same_sense_edge_inside(const Unit& unit, const Face& face) {
  return unit.for_each_edge_of(face, [&](const auto& edge) { return unit.is_same_sense_edge(edge); });
}

// A unit grows only across edges whose uses already run opposite ways, and never takes a face that would bring one of
// its same-sense edges inside. One without faces, or closed, goes on with the first face that remains.
template <class Unit, class Face>
bool next_face(const Unit& unit, Face& face) {
  if (!unit.has_faces() || !unit.has_boundary()) return unit.first_remaining(face);
  return unit.try_boundary_edges([&](const auto& edge, bool same_sense) {
    return !same_sense && unit.face_across(edge, face) && !brings_same_sense_edge_inside(unit, face);
  });
}

// The neighbour's boundary edges are taken in with their senses read now, after any reversal of the neighbour: those
// that it shares with the unit close, and must no longer run the same way.
template <class Unit>
void merge(const Unit& unit, const Unit& neighbour) {
  neighbour.for_each_boundary_edge([&](const auto& edge) { toggle_boundary(unit, edge); });
  unit.take_faces_of(neighbour);
}

// Each boundary edge of the unit leads to the first other unit whose boundary holds it: `meet(neighbour, edge)` in the
// order of the boundary. An edge that no other unit holds has its other uses in no set of faces of the shell.
template <class Unit, class Meet>
void for_each_neighbour_edge(const Unit& unit, Meet&& meet) {
  if (!unit.has_faces() || !unit.has_boundary()) return;
  unit.for_each_boundary_edge([&](const auto& edge) {
    const auto neighbour = unit.first_other_holder(edge);
    if (!neighbour) Gk_ErrMgr::raise("Unknown_Error");
    meet(neighbour, edge);
  });
}

}  // namespace kriges
