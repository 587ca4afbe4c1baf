#include "entities/fetch.h"

#include <array>
#include <optional>
#include <unordered_map>

#include "core/diagnostics.h"
#include "core/message_catalogue.h"
#include "core/options.h"
#include "entities/curves/conversions.h"
#include "entities/curves/iges_compcur_102.h"
#include "entities/curves/iges_copsdata_106.h"
#include "entities/entity_table.h"
#include "entities/structure/iges_associate_402.h"
#include "entities/structure/iges_externalref_416.h"
#include "entities/surfaces/iges_plane_108.h"
#include "entities/values/iges_color_314.h"

using namespace kriges;

namespace {

// For an entity whose type number says that it is a T.
template <class T>
Handle<T> known_as(const KORMReferenceHandle& entity) {
  return static_cast<T*>(entity.counted());
}

template <class T>
Handle<T> remember(Handle<T> entity, int de, iges_scan& scan) {
  scan.store(de, entity);
  return entity;
}

// An entry that has failed once is not read again, but counts as if it were.
bool is_known_failure(int de, const iges_scan& scan) {
  if (scan.entry(de).has_failed) ++iges_options::n_entities_processed;
  return scan.entry(de).has_failed;
}

template <class T>
Handle<T> unless_failed(Handle<T> entity, int de, iges_scan& scan) {
  if (entity && entity->checkValidity()) return entity;
  scan.entry(de).has_failed = true;
  return {};
}

// A matrix or a colour, which every caller gets for itself. Most are asked for once, so only a second request starts
// to keep the value.
template <class T>
Handle<T> fetch_value(int type, int de, iges_scan& scan) {
  if (ir_get_entity_type(de, scan) != type || !scan.admit_reference(de) || is_known_failure(de, scan)) return {};
  if (!scan.entry(de).is_read) return unless_failed(make_handle<T>(de, scan), de, scan);

  iges_base_entityHandle& kept = scan.value_cache()[de];
  if (kept)
    ++iges_options::n_entities_processed;
  else
    kept = unless_failed(make_handle<T>(de, scan), de, scan);
  if (!kept) return {};
  Handle<T> copy = make_handle<T>(*known_as<T>(kept));
  copy->copy_entry_from(*kept);
  return copy;
}

iges_entityHandle read_any_entity(int type, int de, iges_scan& scan) {
  if (type == entity_type::matrix) return {};
  if (type == entity_type::external_reference) return ir_get_external_ref(de, scan);
  if (type == entity_type::copious_data) return ir_get_copious_data(de, scan);
  if (const EntityReader read = reader_of(type)) return read(de, scan);
  igmorv_MesgMgr::PrintMesg(mesg::NotSupported, type, de);
  return {};
}

// The copious data at `de` as a composite curve of lines or of splines, made once and then shared. The entry's slot
// keeps the copious data as the file holds it, for the entities that are made of it: only what stands for itself, a
// free curve or a member, is taken apart.
iges_curveHandle composite_of(const iges_curveHandle& points, int de, bool of_lines, iges_scan& scan) {
  std::unordered_map<int, iges_entityHandle>& made = scan.copious_conversions(of_lines);
  if (const auto found = made.find(de); found != made.end()) return known_as<iges_curve>(found->second);
  iges_curveHandle composite =
      of_lines ? ir_copious_to_line_composite(points) : ir_copious_to_bspline_composite(points);
  made.emplace(de, composite);
  return composite;
}

// The entity fetcher hands out copious data as lines, where it has a form that gives any.
iges_entityHandle as_lines(iges_entityHandle entity, int de, iges_scan& scan) {
  if (!entity || entity->entity_id() != entity_type::copious_data) return entity;
  iges_curveHandle lines = composite_of(known_as<iges_curve>(entity), de, /*of_lines=*/true, scan);
  return lines ? iges_entityHandle(std::move(lines)) : entity;
}

iges_curveHandle split_as_switches_say(iges_curveHandle points, int de, iges_scan& scan) {
  const int form = points->form();
  const bool is_polyline = !is_line_pair_form(form) && !is_witness_line_form(form) && !is_point_set_form(form);
  if (!is_polyline || !iges_options::ir_copious_to_many) return points;
  return composite_of(points, de, iges_options::ir_copious_to_str != 0, scan);
}

// The form of the entry at `de`, if that may be read as a `type`.
std::optional<int> admitted_form(int type, int de, iges_scan& scan) {
  if (ir_get_entity_type(de, scan) != type || !scan.admit_reference(de)) return std::nullopt;
  return scan.entry(de).form;
}

}  // namespace

iges_entityHandle ir_get_entity(int de, iges_scan& scan, bool mark_dependent) {
  const int type = ir_get_entity_type(de, scan);
  if (scan.IsValidDE(de) && !scan.admit_reference(de)) return {};
  iges_entityHandle cached = scan.IsAlreadyRead(de);
  if (!cached) return as_lines(remember(read_any_entity(type, de, scan), de, scan), de, scan);
  cached = as_lines(std::move(cached), de, scan);
  // One that has been handed out already stands on its own, whoever else names it.
  if (mark_dependent && !cached->isInList() && (is_curve_type(type) || is_surface_type(type)))
    cached->set_iges_status(IGES_PHYSICALLY_DEPENDENT);
  return cached;
}

iges_curveHandle ir_get_curve(int de, iges_scan& scan) {
  iges_curveHandle curve = kriges::ir_get_curve_as_held(de, scan);
  if (!curve || curve->entity_id() != entity_type::copious_data) return curve;
  return split_as_switches_say(std::move(curve), de, scan);
}

iges_curveHandle kriges::ir_get_curve_as_held(int de, iges_scan& scan) {
  const int type = ir_get_entity_type(de, scan);
  if (!is_curve_type(type) || !scan.admit_reference(de)) return {};
  if (iges_curveHandle cached = known_as<iges_curve>(scan.IsAlreadyRead(de))) {
    cached->incrCurInsCount();
    return if_valid(std::move(cached));
  }
  if (is_known_failure(de, scan)) return {};
  iges_curveHandle curve = type == entity_type::copious_data ? ir_get_copious_data(de, scan)
                                                             : known_as<iges_curve>(reader_of(type)(de, scan));
  return remember(unless_failed(std::move(curve), de, scan), de, scan);
}

iges_surfaceHandle ir_get_surface(int de, iges_scan& scan, bool mark_dependent) {
  const int type = ir_get_entity_type(de, scan);
  if (!is_surface_type(type)) {
    igmorv_MesgMgr::PrintMesg(mesg::NotASurface, type, de);
    return {};
  }
  if (!scan.admit_reference(de)) return {};
  iges_surfaceHandle cached = known_as<iges_surface>(scan.IsAlreadyRead(de));
  if (!cached) return remember(known_as<iges_surface>(reader_of(type)(de, scan)), de, scan);
  if (mark_dependent) cached->set_iges_status(IGES_PHYSICALLY_DEPENDENT);
  cached->incrSrfInstCount();
  return cached;
}

iges_surfaceHandle ir_get_plane(int de, iges_scan& scan) {
  return fetch_as<iges_plane_108>(entity_type::plane, de, scan, /*as a base surface*/ true);
}

iges_curveHandle ir_get_copious_data(int de, iges_scan& scan) {
  const std::optional<int> form = admitted_form(entity_type::copious_data, de, scan);
  if (!form) return {};
  if (is_planar_polyline_form(*form)) return make_handle<iges_copsdata_106_form11_63>(de, scan);
  if (is_one_of(*form, 2, 12)) return make_handle<iges_copsdata_106_form12>(de, scan);
  if (*form == 13) return make_handle<iges_copsdata_106_form3_13>(de, scan);
  if (is_line_pair_form(*form)) return make_handle<iges_copsdata_106_form20_38>(de, scan);
  if (is_witness_line_form(*form)) return make_handle<iges_copsdata_106_form40>(de, scan);
  igmorv_MesgMgr::PrintMesg(mesg::CopiousFormNotSupported, de, *form);
  return {};
}

iges_associate_402Handle ir_get_associativity(int de, iges_scan& scan) {
  const std::optional<int> form = admitted_form(entity_type::associativity, de, scan);
  if (!form) return {};
  // The four kinds of group: ordered or not, with or without back pointers.
  if (!is_one_of(*form, 1, 7, 14, 15)) {
    igmorv_MesgMgr::PrintMesg(mesg::GroupFormNotSupported, de, *form);
    return {};
  }
  iges_associate_402Handle group = make_handle<iges_associate_402>(de, scan);
  if (group->checkValidity()) scan.store(de, group);
  return group;
}

iges_entityHandle ir_get_external_ref(int de, iges_scan& scan) {
  constexpr int whole_file_form = 1;
  const std::optional<int> form = admitted_form(entity_type::external_reference, de, scan);
  if (!form || !scan.follows_external_references()) return {};
  if (*form == whole_file_form) return make_handle<iges_externalref_416>(de, scan);
  igmorv_MesgMgr::PrintMesg(mesg::NotSupported, entity_type::external_reference, de);
  log_line("External reference of form ", *form, " is not supported. DE: ", de);
  return {};
}

iges_xform_124Handle ir_get_xform(int de, iges_scan& scan) {
  return fetch_value<iges_xform_124>(entity_type::matrix, de, scan);
}

iges_color_314Handle ir_get_color(int de, iges_scan& scan) {
  return fetch_value<iges_color_314>(entity_type::color, de, scan);
}

int ir_get_subfig_def_ptr(int de, iges_scan& scan) {
  if (ir_get_entity_type(de, scan) != entity_type::subfigure_instance) return 0;
  int success = 0;
  return iges_pd_record(scan, scan.entry(de).parameter_line, scan.entry(de).parameter_line_count, de, success)
      .get_int(1);
}

iges_curveHandle ir_copy_curve(const iges_curveHandle& curve) {
  const int type = curve ? curve->entity_id() : 0;
  if (type == entity_type::composite_curve) return make_handle<iges_compcur_102>(*known_as<iges_compcur_102>(curve));
  if (is_curve_type(type)) return curve->make_copy();
  igmorv_MesgMgr::PrintMesg(mesg::NotACurve, type, 0);
  return {};
}

iges_genpoint2 kriges::point2_at(const iges_pd_record& record, int first) {
  std::array<double, 2> xy;
  record.get_doubles(first, xy);
  return {xy[0], xy[1]};
}

iges_genpoint3 kriges::point3_at(const iges_pd_record& record, int first) {
  std::array<double, 3> xyz;
  record.get_doubles(first, xyz);
  return {xyz[0], xyz[1], xyz[2]};
}
