#pragma once

#include "entities/fetch.h"
#include "korm/base/hash_map.h"

namespace kriges {

// The shells, faces and loops read for one solid. Each entry is read once however often the solid names it, yet no
// other solid shares the object, whose colour is the solid's to set.
class SolidParts {
 public:
  // Valid or not; empty when `de` points at no entity of that type. `more` goes to T's constructor.
  template <class T, class... More>
  Handle<T> fetch(int type, int de, iges_scan& scan, More... more) {
    if (ir_get_entity_type(de, scan) != type) return {};
    if (const iges_entityHandle* known = parts_.find(de)) return static_cast<T*>(known->get());
    Handle<T> part = read_as<T>(type, de, scan, more...);
    parts_[de] = part;
    return part;
  }

 private:
  KORMHashMap<int, iges_entityHandle> parts_;
};

}  // namespace kriges
