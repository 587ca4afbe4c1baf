/*
 * Keeps a shell as a list of uses, each a face with its orientation flag, and reads, writes and
 * moves that list. Faces are fetched through a SolidParts store, so shells read with the same
 * store share the object of a face they both name. Writing sends the faces out first, because the
 * shell's own record needs their pointers.
 */
#include "entities/brep/iges_shell_514.h"

#include <algorithm>

#include "entities/brep/solid_parts.h"
#include "entities/listings.h"
#include "entities/parameter_writer.h"
#include "entities/print_integers.h"
#include "entities/surfaces/support.h"

void iges_514_data::apply(const iges_xform_124& m) {
  kriges::Move move(m);
  join_move(move);
}

void iges_514_data::join_move(kriges::Move& move) {
  move(face);
  // The material stays on its side of a face whose normal a mirror has turned.
  const iges_surfaceHandle surface = face ? face->get_surface() : nullptr;
  // Any flag other than 0 becomes 0, and 0 becomes 1. A use without a face or surface keeps its
  // flag.
  if (move.mirrors() && surface && kriges::mirror_flips_normal(*surface)) orientation = !orientation;
}

void iges_514_data::write_face_data(std::FILE* de_stream, std::FILE* pd_stream) const {
  if (face) face->write_to_iges_file(de_stream, pd_stream);
}

std::array<int, 2> iges_514_data::parameters() const { return {kriges::written_pointer(face), orientation}; }

int iges_514_data::write_to_iges_file(char*& cursor) const { return kriges::print_integers(cursor, parameters()); }

int iges_514_data::write_to_iges_file(std::FILE* stream) const { return kriges::print_integers(stream, parameters()); }

iges_shell_514::iges_shell_514(int de, iges_scan& scan, kriges::SolidParts* parts) : BRepEntity(de, scan) {
  kriges::SolidParts own_parts;
  // A shell read on its own has no solid to share with, so it uses a store that lasts for this
  // constructor.
  if (!parts) parts = &own_parts;
  read_entity(scan, [&](const iges_pd_record& record) {
    if (record.get_int(0) != entity_id()) return false;
    const int count = record.count_at(1, /*parameters_per_item=*/2);
    uses_.reserve(count);
    // A shell shows each face once: one listed again would be built again, and could double the shell each time.
    kriges::Listings listings("face", "shell");
    for (int i = 0; i < count; ++i) {
      // Parameter 1 is the count and the pairs follow: face 0 is at 2 and 3, face 1 at 4 and 5.
      const int first = 2 + 2 * i;
      const int de = record.get_int(first);
      auto face = parts->fetch<iges_face_510>(kriges::entity_type::face, de, scan, parts);
      // A skipped entry leaves no gap, so later faces get a lower index here than in the file's
      // list.
      if (face && listings.first(de)) uses_.add(make_handle<iges_514_data>(std::move(face), record.get_int(first + 1)));
    }
    return true;
  });
}

int iges_shell_514::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    for (const iges_514_dataHandle& use : uses_) use->write_face_data(de_stream, pd_stream);
    const auto is_in_file = [](const iges_514_dataHandle& use) { return kriges::written_pointer(use->face) != 0; };
    // The count and the loop below apply the same test, so the number written matches the pairs
    // that follow even when a face has no pointer.
    out.integer(static_cast<int>(std::count_if(uses_.begin(), uses_.end(), is_in_file)));
    for (const iges_514_dataHandle& use : uses_)
      if (is_in_file(use)) out.integers(use->parameters());
  });
}

void iges_shell_514::join_move(kriges::Move& move) { move(uses_); }

void iges_shell_514::initialize(int count) {
  while (no_of_faces() < count) uses_.add(make_handle<iges_514_data>());
  // The loop has already added what was lacking, so this can only shorten the list. A negative
  // count empties it.
  uses_.resize(std::max(count, 0));
}

void iges_shell_514::addFace(iges_face_510Handle face, int orientation) {
  uses_.add(make_handle<iges_514_data>(std::move(face), orientation));
  setValidity(true);
}
