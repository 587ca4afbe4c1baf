/*
 * Reads, writes, moves and rebuilds the loops that bound a face. An entry names an edge or vertex
 * by list and index and may carry curves that trace it in the surface's parameters. Moving a loop
 * in space passes through its lists and leaves those traces alone; reversing it or moving its
 * parameters builds a new loop with traces of its own. Entries vary in length, so reading has to
 * step through them in order.
 */
#include "entities/brep/iges_loop_508.h"

#include <utility>
#include <vector>

#include "entities/curves/iges_compcur_102.h"
#include "entities/fetch.h"
#include "entities/move.h"
#include "entities/parameter_writer.h"
#include "entities/values/iges_xform_124.h"

namespace {

// An entry in a file: these five parameters, then a flag and a pointer for each of its curves.
enum EntryField { type_field, list_field, index_field, orientation_field, curve_count_field, entry_length };
constexpr int curve_length = 2;
// Parameter 1 holds the number of entries.
constexpr int first_entry = 2;

// Empty when the entry names no edge with both its vertices. A curve that cannot be read is left out.
iges_508_dataHandle read_edge_entry(const iges_pd_record& record, int first, int curve_count, iges_scan& scan) {
  auto entry = make_handle<iges_508_data>();
  entry->edge_list = kriges::if_valid(
      kriges::fetch_as<iges_edgelist_504>(kriges::entity_type::edge_list, record.get_int(first + list_field), scan));
  entry->index = record.get_int(first + index_field);
  entry->orientation = record.get_int(first + orientation_field);
  if (!entry->edge_list || !entry->edge_list->has_edge_with_vertices(entry->index)) return {};

  for (int i = 0; i < curve_count; ++i) {
    // For an entry at parameter 2, the curve with i = 1 has its flag at 2 + 5 + 2 = 9 and its
    // pointer at 10.
    const int flag = first + entry_length + curve_length * i;
    auto trace = make_handle<iges_508_crvs>();
    trace->isoparametric = record.get_int(flag);
    trace->curve = ir_get_curve(record.get_int(flag + 1), scan);
    if (trace->curve) entry->curves.add(std::move(trace));
  }
  return entry;
}

// False, with nothing appended, when the entry's list cannot be written.
bool append_entry(const iges_508_data& entry, kriges::ParameterWriter& out, std::vector<int>& parameters) {
  // The list is written first because the entry needs its pointer. The type decides which of the
  // two handles is used.
  const int list = entry.type == iges_508_data::edge_entry ? out.write(entry.edge_list) : out.write(entry.vertex_list);
  if (list == 0) return false;
  const std::size_t first = parameters.size();
  // The last value is the curve count, which starts at 0 and rises below for each curve written.
  // An entry with two written curves comes to 5 + 4 = 9 integers.
  parameters.insert(parameters.end(), {entry.type, list, entry.index, entry.orientation, 0});
  for (const iges_508_crvsHandle& trace : entry.curves) {
    if (const int curve = out.write(trace->curve)) {
      parameters.insert(parameters.end(), {trace->isoparametric, curve});
      // The count is reached by position, since an insert may reallocate the vector and leave a
      // pointer into it dangling.
      ++parameters[first + curve_count_field];
    }
  }
  return true;
}

// A copy of the entry with traces of its own, whose curves `redo` has made anew; the entry itself is left as it is.
template <class Redo>
iges_508_dataHandle with_each_trace(const iges_508_data& entry, Redo redo) {
  auto copy = make_handle<iges_508_data>(entry);
  // The copied entry still shares its traces with the original, so they are dropped here and
  // replaced by copies before `redo` changes them.
  copy->curves = {};
  for (const iges_508_crvsHandle& trace : entry.curves) {
    auto redone = make_handle<iges_508_crvs>(*trace);
    redo(redone->curve);
    copy->curves.add(std::move(redone));
  }
  return copy;
}

}  // namespace

// The traces are left out because they lie in the surface's parameters, not in space.
void iges_508_data::join_move(kriges::Move& move) {
  move(vertex_list);
  move(edge_list);
}

iges_loop_508::iges_loop_508(int de, iges_scan& scan) : BRepEntity(de, scan) {
  read_entity(scan, [&](const iges_pd_record& record) { return read_entries(record, scan); });
}

bool iges_loop_508::read_entries(const iges_pd_record& record, iges_scan& scan) {
  const int count = record.count_at(1, entry_length);
  first_curve_count_ = record.count_at(first_entry + curve_count_field, curve_length);
  entries_.reserve(count);
  // The second condition ends the reading at the end of the record, even if the count promises
  // more entries.
  for (int i = 0, first = first_entry; i < count && first <= record.param_count(); ++i) {
    const int curve_count = record.count_at(first + curve_count_field, curve_length);
    if (record.get_int(first + type_field) == iges_508_data::edge_entry) {
      iges_508_dataHandle entry = read_edge_entry(record, first, curve_count, scan);
      // One unusable edge rejects the whole loop, since leaving it out would open a gap in the
      // boundary.
      if (!entry) return false;
      entries_.add(std::move(entry));
    }
    // Vertex entries are stepped over too. An entry at 2 with one curve puts the next at 2 + 5 + 2
    // = 9.
    first += entry_length + curve_length * curve_count;
  }
  // A count of 0 is accepted, but a loop that announces entries and yields no edge is refused.
  const bool has_only_vertices = count > 0 && entries_.empty();
  return !has_only_vertices;
}

int iges_loop_508::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    std::vector<int> parameters;
    parameters.reserve((entry_length + curve_length) * entries_.size());
    int count = 0;
    // An entry that was appended adds 1 and a skipped one adds 0, so the count put out before the
    // parameters agrees with them.
    for (const iges_508_dataHandle& entry : entries_) count += append_entry(*entry, out, parameters);
    out.integer(count).integers(parameters);
  });
}

void iges_loop_508::join_move(kriges::Move& move) { move(entries_); }

iges_curveHandle iges_loop_508::get_EdgeCurve(int entry) const {
  // The entry index is not checked here. A vertex entry has no edge list and so gives an empty
  // handle.
  const iges_508_data& use = *entries_[entry];
  return use.edge_list ? use.edge_list->get_curve(use.index) : nullptr;
}

void iges_loop_508::addEdge(iges_edgelist_504Handle list, int index, int orientation) {
  auto entry = make_handle<iges_508_data>();
  entry->edge_list = std::move(list);
  entry->index = index;
  entry->orientation = orientation;
  entries_.add(std::move(entry));
  setValidity(true);
}

void iges_loop_508::addVertex(iges_vertlist_502Handle list, int index) {
  auto entry = make_handle<iges_508_data>();
  entry->type = iges_508_data::vertex_entry;
  entry->vertex_list = std::move(list);
  entry->index = index;
  entry->orientation = 1;
  entries_.add(std::move(entry));
  setValidity(true);
}

// The curve must not be empty and the entry must already exist, as both are used unchecked.
void iges_loop_508::addParameterCurve(int entry, iges_curveHandle curve) {
  // As a boundary's curves in parameter space do, and a composite's members with it.
  curve->set_entity_use(IGES_USE_PARAMETRIC);
  if (const auto composite = handle_cast<iges_compcur_102>(curve))
    for (const iges_curveHandle& member : composite->members()) member->set_entity_use(IGES_USE_PARAMETRIC);
  auto trace = make_handle<iges_508_crvs>();
  trace->curve = std::move(curve);
  entries_[entry]->curves.add(std::move(trace));
}

iges_loop_508Handle iges_loop_508::reversed() const {
  auto loop = make_handle<iges_loop_508>();
  loop->copy_entry_from(*this);
  // Edges A, B, C with flags 1, 0, 1 become C, B, A with flags 0, 1, 0.
  for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
    // An edge's curves run with the edge, which keeps its way: only the flag turns.
    const bool is_edge = (*entry)->type == iges_508_data::edge_entry;
    auto turned = with_each_trace(**entry, [&](iges_curveHandle& curve) {
      if (!curve || is_edge) return;
      // The new trace still shares its curve with the old one, so the curve is copied before it is
      // reversed.
      curve = curve->make_copy();
      curve->reverse();
    });
    if (is_edge) turned->orientation = !turned->orientation;
    loop->entries_.add(std::move(turned));
  }
  // Entries were added directly, without addEdge and its marking as valid, so the state is carried
  // over from this loop.
  loop->setValidity(checkValidity());
  return loop;
}

iges_loop_508Handle iges_loop_508::with_parameters_moved(const iges_xform_124& map) const {
  auto loop = make_handle<iges_loop_508>(*this);
  // The copy shares its entries with this loop, so they are replaced by new ones and not altered.
  loop->entries_ = {};
  kriges::Move move(map);  // which leaves the curves that the loop shares with others as they are
  for (const iges_508_dataHandle& entry : entries_)
    loop->entries_.add(with_each_trace(*entry, [&](iges_curveHandle& curve) { move(curve); }));
  return loop;
}
