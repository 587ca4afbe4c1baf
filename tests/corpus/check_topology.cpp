// check_topology FILE [OFF_SURFACE]: reads a file as a host does, builds every body and checks the topology of each.
// Prints one JSON object: the number of bodies and of the faults found, the first few of them in words, and the box
// that holds the bodies' boxes, in the file's unit (null when there is none).
//
// Points meet within the reader's tolerance for the file's sender. Curves lie on their faces' surfaces within that
// tolerance or within OFF_SURFACE, in the file's unit, for a file whose own curves lie farther off.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/iges_def.h"
#include "plugin/entry_points.h"
#include "tests/support/documents.h"
#include "tests/support/topology_check.h"
#include "topology/bodies/body_tag.h"

namespace {

constexpr std::size_t faults_told = 5;

std::string quoted(const std::string& text) {
  std::string json = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') json += '\\';
    json += c;
  }
  return json + '"';
}

int check(const char* path, double off_surface) {
  const Handle<IGES_DocumentTag> document = kriges::test::open_reader(KORMFilePath(path));
  const IGES_DocumentTag::Bodies bodies = kriges::test::built_bodies(*document);
  const kriges::test::TopologyTolerances tolerances{.gap = IGES_Def::tolerance,
                                                    .off_surface = std::max(IGES_Def::tolerance, off_surface)};
  std::vector<std::string> faults;
  KORMBox3D box;
  for (int i = 0; i < bodies.count(); ++i) {
    for (const std::string& fault : kriges::test::topology_faults(*bodies[i], tolerances))
      faults.push_back("body " + std::to_string(i + 1) + ", " + fault);
    KORMBox3D body_box;
    if (bodies[i]->GetBoundingBox(body_box).IsSuccess()) box.add(body_box);
  }
  std::printf(R"({"bodies": %d, "faults": %zu, "told": [)", bodies.count(), faults.size());
  for (std::size_t i = 0; i < std::min(faults.size(), faults_told); ++i)
    std::printf("%s%s", i ? ", " : "", quoted(faults[i]).c_str());
  if (box.isEmpty()) {
    std::printf(R"(], "box": null})");
  } else {
    std::printf(R"(], "box": [%.17g, %.17g, %.17g, %.17g, %.17g, %.17g]})", box.low().x, box.low().y, box.low().z,
                box.high().x, box.high().y, box.high().z);
  }
  std::printf("\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fputs("usage: check_topology FILE [OFF_SURFACE]\n", stderr);
    return 2;
  }
  KORMIgesLoader();
  const int status = check(argv[1], argc == 3 ? std::strtod(argv[2], nullptr) : 0);
  KORMIgesUnloader();
  return status;
}
