#pragma once

#include <cstdint>

#include "entities/structure/iges_subfigdef_308.h"

namespace kriges {

// Base of the two entities that place a definition at the positions of a pattern. The reader expands them into single
// instances at once, so they are neither moved nor written.
class KRIGES_API InstanceArray : public iges_entity {
 public:
  int write_to_iges_file(std::FILE*, std::FILE*) final { return 1; }

  iges_subfigdef_308Handle get_subfigdef() const { return definition_; }
  // The list of positions, counted from 1, that are the only ones placed (flag 0) or are left out (flag 1).
  int dodontCount() const { return listed_.count(); }
  int dodontFlag() const { return list_flag_; }

  // Appends a new instance for each position that is placed.
  void getInstances(KORMDynamicArray<iges_entityHandle>& instances) const;

 protected:
  InstanceArray() = default;
  InstanceArray(int de, iges_scan& scan) : iges_entity(de, scan) {}

  // Reads the definition, and the list whose count is parameter `list_start`. The pattern must have been read.
  void read_definition_and_list(const iges_pd_record& record, int list_start, iges_scan& scan);

 private:
  // Never negative.
  virtual std::int64_t position_count() const = 0;
  // Counts from 0; the array's matrix is not applied.
  virtual iges_genpoint3 position(int index) const = 0;
  virtual double instance_scale() const = 0;

  iges_entityHandle make_instance(int index, const iges_xform_124Handle& rotation) const;

  iges_subfigdef_308Handle definition_;
  KORMDynamicArray<int> listed_;
  int list_flag_ = 0;
  bool is_too_large_ = false;
};

}  // namespace kriges
