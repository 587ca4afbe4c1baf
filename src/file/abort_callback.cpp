#include "file/abort_callback.h"

#include "file/last_error.h"

namespace {

iges_abort_callback registered_callback = nullptr;
bool is_aborted = false;

}  // namespace

void iges_set_callback_function(iges_abort_callback callback) { registered_callback = callback; }

iges_abort_callback iges_get_callback_function() { return registered_callback; }

bool iges_check_abort() {
  if (registered_callback && registered_callback() != 0) is_aborted = true;
  return is_aborted;
}

bool kriges::host_has_stopped_reading() {
  if (!iges_check_abort()) return false;
  set_file_error("the host stopped the read");
  return true;
}
