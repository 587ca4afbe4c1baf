// Reads a file into entities with api_iges_read, and does nothing with them.

#include <cstdio>
#include <cstdlib>

#include "api/api_iges.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: read_entities FILE\n", stderr);
    return 2;
  }
  KORMDynamicArray<iges_entityHandle> roots;
  KORMIgesHeaderInfo header;
  if (api_iges_read(KORMFilePath(argv[1]), roots, &header) != kriges::scan_ok) {
    std::fprintf(stderr, "%s: %s\n", argv[1], kriges::last_file_error().c_str());
    return 1;
  }
  std::printf("%d roots\n", roots.count());
  std::exit(0);  // Taking the model apart is no part of reading it.
}
