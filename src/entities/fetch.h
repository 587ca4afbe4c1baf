#pragma once

#include <typeinfo>
#include <utility>

#include "core/export.h"
#include "entities/handles.h"
#include "entities/iges_curve.h"
#include "entities/iges_surface.h"
#include "entities/type_sets.h"
#include "file/abort_callback.h"
#include "file/iges_pd_record.h"
#include "file/iges_scan.h"

// The fetchers turn DE pointers into entities. Each answers an empty handle for a pointer that is not valid, that
// leads back to an entity still being read, or that nests too deeply, so their callers need test for none of these.

// 0 for a pointer that is not valid.
inline int ir_get_entity_type(int de, const iges_scan& scan) { return scan.IsValidDE(de) ? scan.entry(de).type : 0; }

// These four share one object among all who ask. Only ir_get_curve withholds an entity that is not valid.
// `mark_dependent` makes a curve or surface that was read before physically dependent.
KRIGES_API iges_entityHandle ir_get_entity(int de, iges_scan& scan, bool mark_dependent = false);
KRIGES_API iges_curveHandle ir_get_curve(int de, iges_scan& scan);
KRIGES_API iges_surfaceHandle ir_get_surface(int de, iges_scan& scan, bool mark_dependent = false);
KRIGES_API iges_surfaceHandle ir_get_plane(int de, iges_scan& scan);

// These answer a new object each time.
KRIGES_API iges_curveHandle ir_get_copious_data(int de, iges_scan& scan);
KRIGES_API iges_associate_402Handle ir_get_associativity(int de, iges_scan& scan);
KRIGES_API iges_entityHandle ir_get_external_ref(int de, iges_scan& scan);
KRIGES_API iges_xform_124Handle ir_get_xform(int de, iges_scan& scan);
KRIGES_API iges_color_314Handle ir_get_color(int de, iges_scan& scan);

// The definition that the subfigure instance at `de` points at, or 0.
KRIGES_API int ir_get_subfig_def_ptr(int de, iges_scan& scan);
KRIGES_API iges_curveHandle ir_copy_curve(const iges_curveHandle& curve);

namespace kriges {

// A new T read from an entry of type `type`, valid or not; empty for any other entry. `more` goes to T's constructor.
template <class T, class... More>
Handle<T> read_as(int type, int de, iges_scan& scan, More&&... more) {
  if (ir_get_entity_type(de, scan) != type || !scan.admit_reference(de)) return {};
  return make_handle<T>(de, scan, std::forward<More>(more)...);
}

// The entity as a T; empty when it is none. Nearly always it is exactly a T, which is told without a walk over its
// classes.
template <class T>
Handle<T> as_exactly(const iges_entityHandle& entity) {
  const iges_entity& object = *entity;
  if (typeid(object) == typeid(T)) return static_cast<T*>(entity.get());
  return handle_cast<T>(entity);
}

// As read_as, but the entry is read once and its entity shared through the scanner's cache.
template <class T, class... More>
Handle<T> fetch_as(int type, int de, iges_scan& scan, More&&... more) {
  if (ir_get_entity_type(de, scan) != type || !scan.admit_reference(de)) return {};
  if (const iges_entityHandle cached = scan.IsAlreadyRead(de)) return as_exactly<T>(cached);
  Handle<T> entity = make_handle<T>(de, scan, std::forward<More>(more)...);
  scan.store(de, entity);
  return entity;
}

// The handle itself when its entity is valid, else an empty one.
template <class T>
Handle<T> if_valid(Handle<T> entity) {
  return entity && entity->checkValidity() ? std::move(entity) : Handle<T>();
}

// As ir_get_curve, but copious data comes as the file holds it, whatever the switches say: for a curve that a surface
// is made of.
iges_curveHandle ir_get_curve_as_held(int de, iges_scan& scan);

// The point in the parameters from `first` on.
KRIGES_API iges_genpoint2 point2_at(const iges_pd_record& record, int first);
KRIGES_API iges_genpoint3 point3_at(const iges_pd_record& record, int first);

}  // namespace kriges
