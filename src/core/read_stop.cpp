#include "core/read_stop.h"

namespace {

bool stop_requested = false;

}  // namespace

bool kriges::read_stop_requested() { return stop_requested; }

void kriges::request_read_stop() { stop_requested = true; }

void kriges::clear_read_stop() { stop_requested = false; }
