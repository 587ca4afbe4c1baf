#include "file/abort_callback.h"

#include "core/read_stop.h"
#include "file/last_error.h"

namespace {

iges_abort_callback registered_callback = nullptr;

}  // namespace

// A new callback is a new question: what the last one answered no longer holds.
void iges_set_callback_function(iges_abort_callback callback) {
  registered_callback = callback;
  kriges::clear_read_stop();
}

iges_abort_callback iges_get_callback_function() { return registered_callback; }

bool iges_check_abort() {
  if (registered_callback && registered_callback() != 0) kriges::request_read_stop();
  return kriges::read_stop_requested();
}

bool kriges::host_has_stopped_reading() {
  if (!iges_check_abort()) return false;
  set_file_error("the host stopped the read");
  return true;
}
