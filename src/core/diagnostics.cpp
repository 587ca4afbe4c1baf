#include "core/diagnostics.h"

#include <string>
#include <string_view>

namespace kriges {
namespace {

// "iges_arc_100" for "src/entities/curves/iges_arc_100.cpp": a report does not depend on where the library was built.
std::string_view source_name(std::string_view path) {
  path.remove_prefix(path.find_last_of("/\\") + 1);
  return path.substr(0, path.find('.'));
}

}  // namespace

void report_assertion(const char* source, int line) {
  Gk_ErrMgr::checkAbort();
  Gk_ErrMgr::doAssert(std::string(source_name(source)).c_str(), line);
}

}  // namespace kriges
