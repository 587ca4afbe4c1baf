/*
 * Gives the annotation entities their common way of being read, transformed and copied. A derived
 * constructor names the type it expects, then hands a callback to read_annotation or
 * read_with_note, which leave it uncalled when the entry has another type. Inside the callback,
 * the free functions at the end turn pointers from the record into leaders and curves.
 */
#include "entities/annotations/annotation.h"

#include "entities/annotations/iges_generalnote_212.h"
#include "entities/annotations/iges_leader_214.h"
#include "entities/fetch.h"
#include "entities/values/iges_color_314.h"

namespace kriges {

// A mismatch is passed on as entry 0, which read_annotation recognises by its DE_line().
Annotation::Annotation(int type, int de, iges_scan& scan)
    : iges_entity(ir_get_entity_type(de, scan) == type ? de : 0, scan) {}

void Annotation::apply(const iges_xform_124& m) {
  // An entity without a matrix takes a new one made from `m`, so it does not share the caller's.
  if (get_xform())
    own_xform().apply(m, /*take_scale=*/true);
  else
    setTransform(make_handle<iges_xform_124>(m));
}

void Annotation::read_annotation(iges_scan& scan, Root root, Step<const iges_pd_record> read) {
  if (DE_line() == 0 || !read_entity(scan, read)) return;
  // Reached only after a successful read, so a failed one sets no root here.
  if (root == Root::Always || independent()) set_root(1);
}

void Annotation::copy_appearance_from(const Annotation& source) {
  setTransform(source.copy_of_xform());
  if (const iges_color_314Handle definition = source.get_colorEnt()) {
    setColorEnt(make_handle<iges_color_314>(*definition));
    set_color(IGES_NO_COLOR);  // the colour number is part of the Directory Entry, which a copy does not take
  }
  setValidity(source.checkValidity());
}

void NotedAnnotation::read_with_note(iges_scan& scan, Step<const iges_pd_record> read) {
  read_annotation(scan, Root::Always, [&](const iges_pd_record& record) {
    note_pointer_ = record.get_int(1);
    note_ = make_handle<iges_generalnote_212>(note_pointer_, scan);
    return read(record);
  });
}

iges_entityHandle read_leader(int de, iges_scan& scan) { return make_handle<iges_leader_214>(de, scan); }

iges_entityHandle read_optional_leader(int de, iges_scan& scan) {
  return de == 0 ? iges_entityHandle() : read_leader(de, scan);
}

// With n = 2 and a count of 3, the pointers are parameters 3, 4 and 5.
KORMDynamicArray<iges_entityHandle> read_counted_leaders(const iges_pd_record& record, int n, iges_scan& scan) {
  KORMDynamicArray<iges_entityHandle> leaders;
  const int count = record.count_at(n, /*parameters_per_item=*/1);
  for (int i = 1; i <= count; ++i) leaders.add(read_leader(record.get_int(n + i), scan));
  return leaders;
}

iges_curveHandle fetch_dimensioned_curve(int de, iges_scan& scan) {
  const int type = ir_get_entity_type(de, scan);
  if (type == entity_type::copious_data && is_witness_line_form(scan.entry(de).form)) return ir_get_curve(de, scan);

  // The lambda ends the traceless reading before the curve is stored below.
  iges_curveHandle curve = [&] {
    const TracelessReading traceless(scan);
    return ir_get_curve(de, scan);
  }();
  // A curve with members stays out of the cache: only by reading it again will a later pass mark them as read.
  if (curve && !is_one_of(type, entity_type::composite_curve, entity_type::offset_curve)) scan.store(de, curve);
  return curve;
}

}  // namespace kriges
