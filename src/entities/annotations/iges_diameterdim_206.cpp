/*
 * Reads a diameter dimension: the note, then two optional leaders, then the centre.
 */
#include "entities/annotations/iges_diameterdim_206.h"

#include "entities/fetch.h"

iges_diameterdim_206::iges_diameterdim_206(int de, iges_scan& scan)
    : NotedAnnotation(kriges::entity_type::diameter_dimension, de, scan) {
  read_with_note(scan, [&](const iges_pd_record& record) {
    // Here the leaders come before the coordinates, unlike in the angular dimension.
    first_leader_ = kriges::read_optional_leader(record.get_int(2), scan);
    second_leader_ = kriges::read_optional_leader(record.get_int(3), scan);
    x_ = record.get_double(4);
    y_ = record.get_double(5);
  });
}
