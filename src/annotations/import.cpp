/*
 * Turns a directory entry number into an annotation entity and passes its record to the host.
 * ir_get_annotation turns away other entity types and answers from the scanner's cache where it
 * can. Otherwise read_and_deliver pairs the type with its entity class, host callback and fill
 * function, and deliver reads the entity, fills a local record and makes the calls. The entity
 * goes into the cache after the callbacks have returned.
 */
#include "annotations/import.h"

#include <type_traits>

#include "annotations/record_builders.h"
#include "core/callbacks.h"
#include "core/message_catalogue.h"
#include "entities/fetch.h"

namespace {

// `callback` is the host's static itself: a callback may set or clear the ones that come after it.
template <class Entity, class Record, class Fill>
iges_entityHandle deliver(int de, iges_scan& scan, bool (*const& callback)(Record&), Fill& fill) {
  // The empty answer keeps the entity out of the cache, so a later call with a callback set still
  // delivers it.
  if (!callback && !KORMIgesAnnotationCB_fct) return {};

  const Handle<Entity> entity = make_handle<Entity>(de, scan);
  Record record;
  // The curve and point dimensions need the scanner to read the text of their curves; the
  // signature of the fill function decides which call is compiled.
  if constexpr (std::is_invocable_v<Fill&, iges_scan&, Handle<Entity>, Record&>)
    fill(scan, entity, record);
  else
    fill(entity, record);

  if (callback) callback(record);
  // Tested only now, after the first callback has run. The record is a local, so its address is
  // good only during the call.
  if (KORMIgesAnnotationCB_fct) KORMIgesAnnotationCB_fct(&record);
  return entity;
}

iges_entityHandle read_and_deliver(int type, int de, iges_scan& scan) {
  using namespace kriges::entity_type;
  using Host = KORMIGESFuncCallBacks;
  switch (type) {
    case angular_dimension:
      return deliver<iges_angulardim_202>(de, scan, Host::igesAngularDimensionEnt, ir_fill_angular_dimension_record);
    case curve_dimension:
      return deliver<iges_curvedim_204>(de, scan, Host::igesCurveDimensionEnt, ir_fill_curve_dimension_record);
    case diameter_dimension:
      return deliver<iges_diameterdim_206>(de, scan, Host::igesDiameterDimensionEnt, ir_fill_diameter_dimension_record);
    case general_note:
      return deliver<iges_generalnote_212>(de, scan, Host::igesGeneralNoteEnt, ir_fill_general_note_record);
    case leader: return deliver<iges_leader_214>(de, scan, Host::igesLeaderCallBack, ir_fill_leader_record);
    case linear_dimension:
      return deliver<iges_lineardim_216>(de, scan, Host::igesLinearDimensionEnt, ir_fill_linear_dimension_record);
    case ordinate_dimension:
      return deliver<iges_oordinatedim_218>(de, scan, Host::igesOrdinateDimensionEnt,
                                            ir_fill_ordinate_dimension_record);
    case point_dimension:
      return deliver<iges_pointdim_220>(de, scan, Host::igesPointDimensionEnt, ir_fill_point_dimension_record);
    case radius_dimension:
      return deliver<iges_radiusdim_222>(de, scan, Host::igesRadiusDimensionEnt, ir_fill_radius_dimension_record);
    default: igmorv_MesgMgr::PrintMesg(kriges::mesg::NotSupported, type, de); return {};
  }
}

}  // namespace

iges_entityHandle ir_get_annotation(int de, iges_scan& scan) {
  const int type = ir_get_entity_type(de, scan);
  if (!is_annotation_type(type)) return {};
  if (iges_entityHandle cached = scan.IsAlreadyRead(de)) return cached;

  iges_entityHandle entity = read_and_deliver(type, de, scan);
  // An empty handle is not stored, so the next call for this entry tries again.
  if (entity) scan.store(de, entity);
  return entity;
}
