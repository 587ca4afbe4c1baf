/*
 * Reads a solid's outer shell and voids, writes them back, and moves, colours and lists what they
 * hold. A shell must pass the build budgets before the solid keeps it, and without an outer shell
 * the read fails. The edge and vertex lists start empty: getUniqueEdges fills the first by walking
 * down from the shells, and getUniqueVertices works from that list, so it has to come second. A
 * move carries shells and lists through the same Move, then collects again.
 */
#include "entities/brep/iges_msbo_186.h"

#include <vector>

#include "core/diagnostics.h"
#include "core/option_doc.h"
#include "entities/brep/solid_parts.h"
#include "entities/build_bounds.h"
#include "entities/inherit_color.h"
#include "entities/listings.h"
#include "entities/parameter_writer.h"
#include "korm/base/options.h"

namespace {

// Gathers the edges below the shells it is given, and enters each shell, face, loop and list only once.
class EdgeCollector {
 public:
  explicit EdgeCollector(KORMHashList<iges_504_edgeHandle>& edges) : edges_(edges) {}

  void visit(const iges_shell_514* shell) {
    if (is_new(shell))
      for (const iges_514_dataHandle& use : shell->face_uses()) visit(use->face);
  }

 private:
  void visit(const iges_face_510* face) {
    if (is_new(face))
      for (const iges_loop_508Handle& loop : face->loops()) visit(loop);
  }
  void visit(const iges_loop_508* loop) {
    if (is_new(loop))
      for (const iges_508_dataHandle& entry : loop->entries()) visit(entry->edge_list);
  }
  void visit(const iges_edgelist_504* list) {
    if (is_new(list))
      for (const iges_504_edgeHandle& edge : list->edges()) edges_.add(edge);
  }
  // Null counts as not new, so a missing face, loop or list ends the walk there without a check in
  // each visit.
  bool is_new(const iges_entity* entity) { return entity && visited_.add(entity); }

  KORMHashList<iges_504_edgeHandle>& edges_;
  KORMHashList<const iges_entity*> visited_;
};

// Whether the file may build the faces of one more shell.
bool is_admitted(const iges_shell_514& shell, iges_scan& scan) { return kriges::admit_build(scan, shell, "shell"); }

template <class T>
void move_all(KORMHashList<Handle<T>>& collected, kriges::Move& move) {
  // The parts are moved in a plain array, because a handle exchanged inside the hash list would no
  // longer match the place it was filed under. Adding them again files them afresh.
  KORMDynamicArray<Handle<T>> parts(collected.begin(), collected.end());
  collected.clear();
  move(parts);
  for (const Handle<T>& part : parts) collected.add(part);
}

}  // namespace

iges_msbo_186::iges_msbo_186(int de, iges_scan& scan) : CompoundEntity(de, scan) {
  if (getNumparlines() == 0) return;
  if (read_entity(scan, [&](const iges_pd_record& record) { return read_shells(record, scan); })) propogateColor();
}

// The collected edges and vertices are not taken over, so a copy has none until they are collected
// for it.
iges_msbo_186::iges_msbo_186(const iges_msbo_186& other)
    : CompoundEntity(), orientation_(other.orientation_), shell_(other.shell_), voids_(other.voids_) {
  setTransform(other.copy_of_xform());
}

bool iges_msbo_186::read_shells(const iges_pd_record& record, iges_scan& scan) {
  kriges::SolidParts parts;
  const auto fetch_shell = [&](int de) {
    return parts.fetch<iges_shell_514>(kriges::entity_type::shell, de, scan, &parts);
  };

  // Some senders point at the solid itself, and mean the shell just before it.
  const int outer = record.get_int(1) == DE_line() ? DE_line() - 2 : record.get_int(1);
  // A solid at DE 21 that points at 21 gets the shell at 19, as a directory entry takes two lines.
  shell_ = kriges::if_valid(fetch_shell(outer));
  if (!shell_ || !is_admitted(*shell_, scan)) {
    // The handle is already set when the budgets refuse the shell, so it is emptied to leave a
    // failed solid without one.
    shell_ = {};
    return false;
  }
  orientation_ = record.get_int(2);

  // A shell bounds the solid once: one named again would be built again, as often as the list repeats it.
  kriges::Listings listings("shell", "solid", "names");
  // Entering the outer shell first makes a void that names it again count as a repeat.
  listings.first(outer);
  const int void_count = record.count_at(3, /*parameters_per_item=*/2);
  for (int i = 0; i < void_count; ++i) {
    // Pairs of pointer and flag start at parameter 4: void 0 is at 4 and 5, void 1 at 6 and 7.
    const int first = 4 + 2 * i;
    const int de = record.get_int(first);
    auto shell = fetch_shell(de);
    // The budgets come last because admission takes from them: an empty or repeated shell must not
    // use any up.
    if (shell && listings.first(de) && is_admitted(*shell, scan))
      addVoidShell(std::move(shell), record.get_int(first + 1));
  }
  return true;
}

int iges_msbo_186::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    if (!out.required_pointer(shell_)) return false;
    // The count precedes the pairs, so the shells are written first. If one of three voids gets no
    // pointer, four integers remain and the count is 2.
    std::vector<int> voids;
    for (const iges_186_voidHandle& cavity : voids_)
      if (const int shell = out.write(cavity->shell)) voids.insert(voids.end(), {shell, cavity->orientation});
    out.integer(orientation_).integer(static_cast<int>(voids.size() / 2)).integers(voids);
    return true;
  });
}

void iges_msbo_186::setShell(iges_shell_514Handle shell) {
  shell_ = std::move(shell);
  setValidity(true);
}

void iges_msbo_186::addVoidShell(iges_shell_514Handle shell, int orientation) {
  voids_.add(make_handle<iges_186_void>(std::move(shell), orientation));
}

int iges_msbo_186::face_count() const {
  int count = shell_ ? shell_->no_of_faces() : 0;
  for (const iges_186_voidHandle& cavity : voids_) count += cavity->shell ? cavity->shell->no_of_faces() : 0;
  return count;
}

void iges_msbo_186::getUniqueEdges() {
  // One collector serves all the shells, so a list that two of them reach is walked once. Edges
  // from an earlier call stay in the list.
  EdgeCollector collector(edges_);
  collector.visit(shell_);
  for (const iges_186_voidHandle& cavity : voids_) collector.visit(cavity->shell);
}

void iges_msbo_186::getUniqueVertices() {
  for (const iges_504_edgeHandle& edge : edges_)
    for (const iges_genpoint3Handle& point : {edge->get_start_vert(), edge->get_end_vert()})
      if (point) vertices_.add(point);
}

void iges_msbo_186::propogateColor() {
  if (color() == IGES_NO_COLOR || !shell_) return;
  const bool overrides = KORMOptionUtils::GetBoolValue(IGES_OptionDoc::OverrideFaceColorWithBodyColor);
  for (const iges_514_dataHandle& use : shell_->face_uses())
    if (use->face && (overrides || !kriges::has_color(*use->face))) kriges::inherit_color(*use->face, *this);
}

void iges_msbo_186::move_data(kriges::Move& move) {
  move(shell_);
  move(voids_);
  // The lists are moved and not just rebuilt, since a point from setVertex may belong to no shell.
  move_all(edges_, move);
  move_all(vertices_, move);
  getUniqueEdges();
  getUniqueVertices();
}
