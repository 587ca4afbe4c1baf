/*
 * Fills an ordinate dimension from its record. Parameter 2 may point to a leader or a curve, so
 * its entity type is looked up before a reader is chosen.
 */
#include "entities/annotations/iges_oordinatedim_218.h"

#include "entities/fetch.h"

iges_oordinatedim_218::iges_oordinatedim_218(int de, iges_scan& scan)
    : NotedAnnotation(kriges::entity_type::ordinate_dimension, de, scan) {
  read_with_note(scan, [&](const iges_pd_record& record) {
    const int pointer = record.get_int(2);
    if (ir_get_entity_type(pointer, scan) == kriges::entity_type::leader)
      leader_or_witness_ = kriges::read_leader(pointer, scan);
    else
      leader_or_witness_ = kriges::fetch_dimensioned_curve(pointer, scan);
  });
}
