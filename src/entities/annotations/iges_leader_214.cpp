/*
 * Reads and copies a leader: the arrowhead's size, depth and position, then the tail points.
 */
#include "entities/annotations/iges_leader_214.h"

#include "entities/fetch.h"

iges_leader_214::iges_leader_214(int de, iges_scan& scan) : Annotation(kriges::entity_type::leader, de, scan) {
  read_annotation(scan, Root::IfIndependent, [&](const iges_pd_record& record) {
    constexpr int first_tail = 7;
    height_ = record.get_double(2);
    width_ = record.get_double(3);
    zt_ = record.get_double(4);
    head_ = kriges::coordinates(kriges::point2_at(record, 5));
    // The count is parameter 1, but the points start at 7, two parameters each: the second is read
    // from 9 and 10.
    tail_.resize(record.count_at(1, /*parameters_per_item=*/2, first_tail));
    for (int i = 0; i < tail_.count(); ++i)
      tail_[i] = kriges::coordinates(kriges::point2_at(record, first_tail + 2 * i));
  });
}

// The base copy takes nothing over, so the appearance is copied separately in the body.
iges_leader_214::iges_leader_214(const iges_leader_214& other)
    : Annotation(other),
      height_(other.height_),
      width_(other.width_),
      zt_(other.zt_),
      head_(other.head_),
      tail_(other.tail_) {
  copy_appearance_from(other);
}
