#include "entities/listings.h"

#include "core/diagnostics.h"

namespace kriges {

bool Listings::first(int de, bool reversed) {
  if (seen_.add(std::int64_t{de} * 2 + reversed)) return true;
  log_line("Ignoring a ", item_, " that its ", holder_, ' ', verb_, " again. DE: ", de);
  return false;
}

}  // namespace kriges
