// Reads every curve and surface of a file by itself and builds its geometry tag, as the topology does. Prints one JSON
// object: how many were built and the entries that are sound but gave no framework geometry.
//
//   build_geometry FILE

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "entities/fetch.h"
#include "entities/iges_curve.h"
#include "entities/iges_surface.h"
#include "geometry/curve_tag.h"
#include "geometry/surface_tag.h"
#include "plugin/entry_points.h"
#include "tests/support/iges_fixture.h"

namespace {

// A composite is built by its members, which are entries of their own; drafting forms of copious data are no curves.
bool is_curve(int type, int form) {
  switch (type) {
    case 100:
    case 104:
    case 110:
    case 112:
    case 126:
    case 130: return true;
    case 106: return form < 20 || form > 40;
    default: return false;
  }
}

bool is_surface(int type) {
  switch (type) {
    case 108:
    case 114:
    case 118:
    case 120:
    case 122:
    case 128:
    case 140:
    case 190:
    case 192:
    case 194:
    case 196:
    case 198: return true;
    default: return false;
  }
}

// Whether the entry is sound and built; nothing when it is not sound.
std::optional<bool> build(int de, int type, iges_scan& scan) {
  if (is_curve(type, scan.entry(de).form)) {
    const iges_curveHandle curve = ir_get_curve(de, scan);
    if (!curve) return std::nullopt;
    return IGES_CurveTag(curve).isCrvValid();
  }
  const iges_surfaceHandle surface = ir_get_surface(de, scan);
  if (!surface || !surface->checkValidity()) return std::nullopt;
  return IGES_SurfaceTag(surface).getGkSurface().IsValid();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: build_geometry FILE\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  KORMIgesLoader();
  int built = 0;
  std::vector<std::string> missing;
  {
    kriges::test::ScannedFile file(text.str());
    for (int de = 1; file.scan.IsValidDE(de); de += 2) {
      const int type = ir_get_entity_type(de, file.scan);
      if (!is_curve(type, file.scan.entry(de).form) && !is_surface(type)) continue;
      const std::optional<bool> done = build(de, type, file.scan);
      if (done && *done) ++built;
      if (done && !*done) missing.push_back("DE " + std::to_string(de) + " (" + std::to_string(type) + ")");
    }
  }
  KORMIgesUnloader();
  std::printf(R"({"built": %d, "missing": [)", built);
  for (std::size_t i = 0; i < missing.size(); ++i) std::printf(R"(%s"%s")", i ? ", " : "", missing[i].c_str());
  std::printf("]}\n");
  return 0;
}
