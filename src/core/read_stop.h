#pragma once

namespace kriges {

// The latch of the host's legacy abort callback. Once the callback has asked to stop, every read stops at its next
// poll, those nested in the stopped read too, until the engine starts again or the host sets a callback.
bool read_stop_requested();
void request_read_stop();
void clear_read_stop();

}  // namespace kriges
