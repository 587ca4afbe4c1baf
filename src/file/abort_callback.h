#pragma once

#include "core/export.h"

// Answers non-zero to stop the read.
using iges_abort_callback = int (*)();

KRIGES_API void iges_set_callback_function(iges_abort_callback callback);
KRIGES_API iges_abort_callback iges_get_callback_function();

// Polls the callback. Once it has asked to stop, the answer stays true, for the reads nested in the stopped one too,
// until the engine starts again or a callback is set.
KRIGES_API bool iges_check_abort();

namespace kriges {

// iges_check_abort for a step that then fails: it also gives the reason.
bool host_has_stopped_reading();

}  // namespace kriges
