/*
 * Reads the definition and position list of an array entity, then expands the array into single
 * subfigure instances. read_definition_and_list must run first: it charges the positions to a
 * total kept by the scan, so arrays that share the scan share one limit. An array that would pass
 * the limit is flagged and charged nothing, and getInstances then adds no instances for it.
 * Otherwise selection picks the positions, and make_instance takes coordinates and scale from the
 * derived class.
 */
#include "entities/structure/instance_array.h"

#include <vector>

#include "core/diagnostics.h"
#include "core/limits.h"
#include "entities/fetch.h"
#include "entities/structure/iges_subfiginst_408.h"
#include "entities/surfaces/support.h"

namespace kriges {
namespace {

enum ListFlag { only_listed = 0, all_but_listed = 1 };

// Whether each of `count` positions gets an instance.
std::vector<bool> selection(int count, const KORMDynamicArray<int>& listed, int flag) {
  // With 4 positions and position 2 listed, flag 0 places index 1 alone and flag 1 places indices
  // 0, 2 and 3. An empty list places all of them whatever the flag; with a list, another flag
  // value places none.
  std::vector<bool> is_placed(count, listed.empty() || flag == all_but_listed);
  if (flag == only_listed || flag == all_but_listed)
    for (const int position : listed)
      if (position >= 1 && position <= count) is_placed[position - 1] = flag == only_listed;
  return is_placed;
}

}  // namespace

void InstanceArray::read_definition_and_list(const iges_pd_record& record, int list_start, iges_scan& scan) {
  definition_ = ir_get_subfigdef(record.get_int(1), scan);

  const int first_position = list_start + 2;
  listed_.resize(record.count_at(list_start, /*parameters_per_item=*/1, first_position));
  for (int i = 0; i < listed_.count(); ++i) listed_[i] = record.get_int(first_position + i);
  if (!listed_.empty()) list_flag_ = record.get_int(list_start + 1);

  int& total = scan.expansions().array_positions;
  // Compared in 64 bits before the cast below, so a huge count cannot wrap round and slip under
  // the limit.
  is_too_large_ = position_count() > limits::array_positions - total;
  if (!is_too_large_) total += static_cast<int>(position_count());
}

void InstanceArray::getInstances(KORMDynamicArray<iges_entityHandle>& instances) const {
  if (is_too_large_) {
    log_line("Ignoring an array that takes the file past ", limits::array_positions, " positions. DE: ", DE_line());
    return;
  }
  // An instance's matrix does not act on its position, so each takes the array's rotation and a position in place.
  const iges_xform_124Handle rotation = copy_of_xform();
  if (rotation) rotation->scaleTrans(0.0);

  const int count = static_cast<int>(position_count());
  const std::vector<bool> is_placed = selection(count, listed_, list_flag_);
  for (int i = 0; i < count; ++i)
    if (is_placed[i]) instances.add(make_instance(i, rotation));
}

iges_entityHandle InstanceArray::make_instance(int index, const iges_xform_124Handle& rotation) const {
  const iges_genpoint3 at = placed_by(*this, position(index));
  auto instance = make_handle<iges_subfiginst_408>(definition_, at.x(), at.y(), at.z(), instance_scale());
  instance->setTransform(rotation);
  instance->setInlist(true);
  instance->set_iges_status(IGES_INDEPENDENT);
  return instance;
}

}  // namespace kriges
