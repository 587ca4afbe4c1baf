#include "api/read_driver.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <utility>
#include <vector>

#include "annotations/import.h"
#include "core/iges_def.h"
#include "core/limits.h"
#include "core/options.h"
#include "core/read_stop.h"
#include "entities/brep/iges_msbo_186.h"
#include "entities/build_bounds.h"
#include "entities/curves/conversions.h"
#include "entities/curves/iges_compcur_102.h"
#include "entities/degenerate_curve.h"
#include "entities/entity_table.h"
#include "entities/fetch.h"
#include "entities/structure/iges_associate_402.h"
#include "entities/structure/iges_circular_subfiginst_414.h"
#include "entities/structure/iges_rectangular_subfiginst_412.h"
#include "entities/structure/iges_subfiginst_408.h"
#include "entities/surfaces/iges_bddsurf_143.h"
#include "entities/surfaces/iges_crvparsurf_142.h"
#include "entities/surfaces/iges_trimsurf_144.h"
#include "entities/surfaces/support.h"
#include "entities/values/iges_point_116.h"
#include "file/iges_pd_record.h"
#include "file/masks.h"
#include "korm/base/errors.h"

using namespace kriges;

namespace {

using options = iges_options;
using Roots = KORMDynamicArray<iges_entityHandle>;

constexpr int pointer_of(int index) { return 2 * index + 1; }

// Calls `visit` with the index and the type of each entry that nothing has read by the time its turn comes.
template <class Visit>
void for_each_unread(iges_scan& scan, Visit visit) {
  for (int index = 0; scan.IsValidDE(pointer_of(index)); ++index)
    if (const ScannedEntry& entry = scan.entry(pointer_of(index)); !entry.is_read) visit(index, entry.type);
}

// Whether an entity was read well and is not handed out yet. Such a one counts as hidden if blanked, taken or not.
bool consider(const iges_entity* entity) {
  if (!entity || !entity->checkValidity() || entity->isInList()) return false;
  options::n_root_entities_hidden += entity->hidden() != 0;
  return true;
}

bool is_wanted_root(const iges_entity* entity) {
  return consider(entity) && entity->isa_root() && is_readable_root(entity);
}

void take(iges_entityHandle entity, Roots& roots) {
  entity->setInlist(true);
  roots.add(std::move(entity));
  KORMCallbackShared::IsAborted();
}

// For the types that are read here, past the cache.
template <class T>
bool read_root(iges_scan& scan, int index, Roots& roots) {
  if (is_masked_entity_or_de(scan, index)) return false;
  Handle<T> entity = make_handle<T>(pointer_of(index), scan);
  if (!is_wanted_root(entity)) return false;
  entity->convert();
  take(std::move(entity), roots);
  return true;
}

constexpr auto read_trimmed_surfaces = read_root<iges_trimsurf_144>;
constexpr auto read_bounded_surfaces = read_root<iges_bddsurf_143>;
constexpr auto read_solids = read_root<iges_msbo_186>;

// Empties the slot of an entity that was not taken, so that it does not live until the end of the read.
void forget(iges_scan& scan, int index) { scan.store(pointer_of(index), {}); }

template <class Array>
void expand_array(iges_scan& scan, int index, Roots& roots) {
  if (is_masked_entity_or_de(scan, index)) return;
  const Handle<Array> array = make_handle<Array>(pointer_of(index), scan);
  if (!consider(array)) return;
  array->getInstances(roots);
  KORMCallbackShared::IsAborted();
}

// An instance that is no root is read again as a member of its definition, unless it is kept for that.
void read_instance(iges_scan& scan, int index, Roots& roots) {
  if (is_masked_entity_or_de(scan, index)) return;
  iges_subfiginst_408Handle instance = make_handle<iges_subfiginst_408>(pointer_of(index), scan);
  if (is_wanted_root(instance)) {
    instance->convert();
    take(std::move(instance), roots);
  } else if (instance->checkValidity() && !scan.IsAlreadyRead(pointer_of(index))) {
    scan.store(pointer_of(index), std::move(instance));
  }
}

void read_subfigure_instances(iges_scan& scan, Roots& roots) {
  if (!options::ir_read_Subfig) return;
  for (int index = 0; scan.IsValidDE(pointer_of(index)); ++index) {
    const int type = scan.entry(pointer_of(index)).type;
    if (type == entity_type::subfigure_instance) read_instance(scan, index, roots);
    if (type == entity_type::rectangular_array) expand_array<iges_rectangular_subfiginst_412>(scan, index, roots);
    if (type == entity_type::circular_array) expand_array<iges_circular_subfiginst_414>(scan, index, roots);
  }
}

iges_entityHandle instance_for(const iges_associate_402Handle& group) {
  iges_entityHandle instance = make_handle<iges_subfiginst_408>(group);
  ir_copy_entity_attributes(group, instance);
  group->setInlist(true);
  return instance;
}

void read_groups(iges_scan& scan, Roots& roots) {
  if (!options::ir_read_GroupEnt) return;
  for_each_unread(scan, [&](int index, int type) {
    if (type != entity_type::associativity || is_masked_entity_or_de(scan, index)) return;
    const iges_associate_402Handle group = ir_get_associativity(pointer_of(index), scan);
    if (!consider(group)) return;
    group->convert();
    take(group, roots);
  });
}

// Types whose parameters are numbers alone: they name no other entity.
constexpr bool has_only_numbers(int type) {
  using namespace entity_type;
  return is_one_of(type, circular_arc, conic_arc, copious_data, line, parametric_spline_curve,
                   parametric_spline_surface, matrix, bspline_curve, bspline_surface, color);
}

// The pointers that the entry at `de` holds, in its parameters and in its matrix and colour fields. A number is taken
// for a pointer wherever it could be one: what is found here may name `de`'s parts, what is not cannot.
void add_numbers_that_may_point(iges_scan& scan, int de, std::vector<int>& pointers) {
  const ScannedEntry& entry = scan.entry(de);
  for (const int field : {entry.xform, -entry.color})
    if (scan.IsValidDE(field)) pointers.push_back(field);
  if (has_only_numbers(entry.type)) return;
  int success = 0;
  const iges_pd_record record(scan, entry.parameter_line, entry.parameter_line_count, de, success);
  for (int n = 1; success && n <= record.param_count(); ++n)
    if (const int number = record.get_int(n); scan.IsValidDE(number)) pointers.push_back(number);
}

// Of the entries that no pass has read, those that may lead to one of `parts`: each that may name one of them, or
// another such entry. Only an unread entry can still lead anywhere: what is read has named its parts already. An
// external reference leads into another file.
std::vector<char> entries_that_may_lead_to(iges_scan& scan, const std::vector<int>& parts) {
  int count = 0;
  while (scan.IsValidDE(pointer_of(count))) ++count;
  std::vector<char> leads(count);
  for (const int part : parts) leads[part / 2] = 1;
  const auto may_lead_on = [&](int index) {
    const ScannedEntry& entry = scan.entry(pointer_of(index));
    return !entry.is_read && !entry.has_failed && entry.type != entity_type::external_reference;
  };

  // Who may name whom, among the unread entries and the parts, turned round: those that may name the entry at index
  // i are naming[first_naming[i]] to naming[first_naming[i + 1] - 1].
  std::vector<std::pair<int, int>> names;  // (naming, named), by index
  std::vector<int> pointers;
  for (int index = 0; index < count; ++index) {
    if (!may_lead_on(index)) continue;
    pointers.clear();
    add_numbers_that_may_point(scan, pointer_of(index), pointers);
    for (const int pointer : pointers)
      if (leads[pointer / 2] || may_lead_on(pointer / 2)) names.emplace_back(index, pointer / 2);
  }
  std::vector<int> first_naming(count + 1);
  for (const auto& [by, named] : names) ++first_naming[named + 1];
  std::partial_sum(first_naming.begin(), first_naming.end(), first_naming.begin());
  std::vector<int> naming(names.size());
  std::vector<int> filled(first_naming.begin(), first_naming.end() - 1);
  for (const auto& [by, named] : names) naming[filled[named]++] = by;

  std::vector<int> reached(parts.size());
  std::ranges::transform(parts, reached.begin(), [](int part) { return part / 2; });
  while (!reached.empty()) {
    const int named = reached.back();
    reached.pop_back();
    for (int i = first_naming[named]; i < first_naming[named + 1]; ++i)
      if (!std::exchange(leads[naming[i]], 1)) reached.push_back(naming[i]);
  }
  return leads;
}

// A group has kept the members that the file makes dependent and that nothing but groups had named by the time it
// was read. An entity that a switch or a mask has left out may name them all the same, and they are its parts, not the
// group's. So the independent entities that no pass has read and that may lead to such a member are read for what
// they name, and let go again. Annotations name no part of the model, and the files that external references name
// hold none of this one.
void read_owners_of_group_members(iges_scan& scan, Roots& roots) {
  std::vector<int> parts;
  for (const iges_entityHandle& root : roots)
    if (const iges_associate_402* group = as_group(root)) group->add_unclaimed_parts(scan, parts);
  if (parts.empty()) return;

  const std::vector<char> leads = entries_that_may_lead_to(scan, parts);
  const ReadingWithinTheFile within(scan);
  for_each_unread(scan, [&](int index, int type) {
    const bool may_own = leads[index] && scan.entry(pointer_of(index)).is_independent &&
                         type != entity_type::associativity && !is_annotation_type(type) && reader_of(type);
    if (!may_own || read_stop_requested()) return;
    ir_get_entity(pointer_of(index), scan);
    forget(scan, index);
  });
}

// Once the whole file is read, the members of groups that have turned out to be parts of other entities are left to
// them, and a group that keeps nothing is dropped. Only then is a group wrapped as an instance, when the switch asks.
void settle_groups(iges_scan& scan, Roots& roots) {
  roots.removeIf([&](const iges_entityHandle& root) {
    iges_associate_402* group = as_group(root);
    return group && !group->leave_out_parts_of_others(scan);
  });
  if (!options::ir_treat_GroupEntAsSubfig) return;
  for (iges_entityHandle& root : roots) {
    if (!as_group(root)) continue;
    root = instance_for(iges_associate_402Handle(as_group(root)));
    root->setInlist(true);
  }
}

void read_surface_topology(iges_scan& scan, Roots& roots) {
  for_each_unread(scan, [&](int index, int type) {
    if (type == entity_type::trimmed_surface && options::ir_read_TrimSurf) read_trimmed_surfaces(scan, index, roots);
    if (type == entity_type::bounded_surface && options::ir_read_TrimSurf) read_bounded_surfaces(scan, index, roots);
    if (type == entity_type::solid && options::ir_read_MSBO) read_solids(scan, index, roots);
  });
}

void read_free_surfaces(iges_scan& scan, Roots& roots) {
  if (!options::ir_read_FreeSurf) return;
  for_each_unread(scan, [&](int index, int type) {
    if (!is_surface_type(type) || is_masked_entity_or_de(scan, index)) return;
    if (iges_surfaceHandle surface = ir_get_surface(pointer_of(index), scan); is_wanted_root(surface))
      take(std::move(surface), roots);
    else
      forget(scan, index);
  });
}

void read_curves(iges_scan& scan, int index, Roots& roots) {
  if (is_masked_entity_or_de(scan, index)) return;
  iges_curveHandle curve = ir_get_curve(pointer_of(index), scan);
  if (!is_wanted_root(curve) || curve->isParametric() || is_degenerate_curve(curve, IGES_Def::geomtolerance))
    return forget(scan, index);
  if (curve->entity_id() != entity_type::copious_data || !is_line_pair_form(curve->form()))
    return take(std::move(curve), roots);

  // Centre lines and section lines belong to a drawing.
  if (options::ir_read_Dimension != 1) return;
  roots.append(ir_copious_to_line_array(curve));
  curve->setInlist(true);
  KORMCallbackShared::IsAborted();
}

// A curve on a surface that bounds no face is the wire of its curve in model space. Where it gives only the curve in
// the surface's parameters, the wire is fitted to that curve's image, at the cost of the evaluations that a face's
// edge given so would take.
bool admit_image(iges_scan& scan, const iges_crvparsurf_142& curve) {
  if (curve.get_3D_curve()) return !is_degenerate_curve(curve.get_3D_curve(), IGES_Def::geomtolerance);
  if (!curve.get_2D_curve() || !curve.get_surface()) return false;
  const std::int64_t evaluations = coedges_along(curve.get_2D_curve().get()) * limits::fit_samples *
                                   control_points_per_evaluation(*curve.get_surface());
  return admit_evaluations(scan, evaluations, "curve", curve.DE_line());
}

// Before the other curves, of which its own may be one.
void read_curve_on_surface(iges_scan& scan, int index, Roots& roots) {
  if (is_masked_entity_or_de(scan, index)) return;
  const auto curve = handle_cast<iges_crvparsurf_142>(ir_get_entity(pointer_of(index), scan));
  if (!curve || !is_wanted_root(curve) || !admit_image(scan, *curve)) return forget(scan, index);
  take(curve, roots);
}

void read_points(iges_scan& scan, int index, Roots& roots) {
  if (!read_root<iges_point_116>(scan, index, roots)) forget(scan, index);
}

// An annotation goes to the host's callbacks and never into the model.
void read_annotation(iges_scan& scan, int index) {
  if (is_masked_entity_or_de(scan, index)) return;
  if (std::string_view(options::get_ir_processor()).find("GENERIC") != std::string_view::npos)
    options::ir_copious_to_many = 1;
  ir_get_annotation(pointer_of(index), scan);
  forget(scan, index);
}

// While one lives, copious data is read as a composite curve.
struct SplittingCopiousData {
  SplittingCopiousData() { options::ir_copious_to_many = 1; }
  SplittingCopiousData(const SplittingCopiousData&) = delete;
  ~SplittingCopiousData() { options::ir_copious_to_many = 0; }
};

void read_curves_and_points(iges_scan& scan, Roots& roots) {
  const SplittingCopiousData splitting;
  const bool reads_curves = options::ir_read_FreeCrv && options::ir_read_Wires;
  for_each_unread(scan, [&](int index, int type) {
    if (type == entity_type::curve_on_surface && reads_curves) read_curve_on_surface(scan, index, roots);
  });
  for_each_unread(scan, [&](int index, int type) {
    if (is_curve_type(type) && reads_curves) read_curves(scan, index, roots);
    if (type == entity_type::point && options::ir_read_FreePoint) read_points(scan, index, roots);
    if (is_annotation_type(type)) read_annotation(scan, index);
  });
}

iges_entityHandle solid_around(const iges_shell_514Handle& shell) {
  const iges_msbo_186Handle solid = make_handle<iges_msbo_186>();
  ir_copy_entity_attributes(shell, solid);
  shell->setTransform({});  // The solid has taken it, and it must act once.
  solid->setShell(shell);
  solid->setOrientation(1);
  solid->convert();
  return solid;
}

// The shells of solids have been read by now, so those that are left stand free. No mask applies to them.
void read_shells(iges_scan& scan, Roots& roots) {
  if (!options::ir_read_MSBO) return;
  for_each_unread(scan, [&](int index, int type) {
    if (type != entity_type::shell) return;
    const iges_shell_514Handle shell = make_handle<iges_shell_514>(pointer_of(index), scan);
    if (shell->checkValidity() && shell->isa_root()) take(solid_around(shell), roots);
  });
}

// Every shell and group has read its faces by now. A face that is left belongs to nothing, whatever its status says,
// and would be lost unless it stands as a sheet of its own.
void read_loose_faces(iges_scan& scan, Roots& roots) {
  if (!options::reads_faces_that_stand_alone()) return;
  for_each_unread(scan, [&](int index, int type) {
    if (type != entity_type::face || is_masked_entity_or_de(scan, index)) return;
    if (iges_entityHandle face = ir_get_entity(pointer_of(index), scan);
        consider(face) && is_readable_root(face.get()) && admit_build(scan, *face, "face")) {
      face->set_root(true);
      take(std::move(face), roots);
    }
  });
}

// Once the file is read and its tables are gone, only the entities that share a member hold it, so each composite can
// give its level, as the file has it, to the members that it holds alone.
void release_and_give_levels(iges_scan& scan) {
  std::vector<std::pair<iges_compcur_102Handle, int>> composites;
  for (int index = 0; scan.IsValidDE(pointer_of(index)); ++index)
    if (scan.entry(pointer_of(index)).type == entity_type::composite_curve)
      if (auto composite = handle_cast<iges_compcur_102>(scan.IsAlreadyRead(pointer_of(index)))) {
        const int level = composite->level();
        composites.emplace_back(std::move(composite), level);
      }
  scan.release_tables();
  for (const auto& [composite, level] : composites) composite->give_level(level);
}

}  // namespace

int read_iges_entities(iges_scan& scan, Roots& roots) {
  scan.set_reads_whole_file();
  // From the most composite to the simplest, so that what is part of something else is never taken as a root.
  for (const auto pass : {read_subfigure_instances, read_groups, read_surface_topology, read_free_surfaces,
                          read_curves_and_points, read_shells, read_loose_faces, read_owners_of_group_members}) {
    pass(scan, roots);
    if (host_has_stopped_reading()) return 0;
  }
  settle_groups(scan, roots);
  release_and_give_levels(scan);
  return 1;
}

bool is_masked_entity(const iges_scan& scan, int index) {
  return masks().types.hides(ir_get_entity_type(pointer_of(index), scan));
}

bool is_masked_de(int index) { return masks().pointers.hides(pointer_of(index)); }

bool is_masked_entity_or_de(const iges_scan& scan, int index) {
  return masks_hide(ir_get_entity_type(pointer_of(index), scan), pointer_of(index));
}

bool is_readable_root(const iges_base_entity* entity) {
  if (!entity) return false;
  if (entity->is_part_by_status()) return true;
  if (entity->hidden() && !options::ir_read_HiddenEnt) return false;
  return !entity->logically_dependent() || options::ir_read_GroupEnt;
}
