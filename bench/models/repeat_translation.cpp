// Translates a small solid, assembly and drawing in turn, 1,000 times in one process, and prints the peak and the
// present resident memory and the heap in use after 10, 100 and 1,000 translations. Memory that a translation keeps
// shows as growth.
//
//   repeat_translation [COUNT]

#include <malloc.h>
#include <sys/resource.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/callbacks.h"
#include "core/engine.h"
#include "tests/support/documents.h"
#include "tests/support/process_state.h"
#include "tests/support/small_models.h"

namespace {

using namespace kriges::test;

double peak_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

double resident_mb() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the allocator has handed out and not had back, which shows growth that the pages hide.
double heap_kb() { return static_cast<double>(mallinfo2().uordblks) / 1024.0; }

}  // namespace

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::atol(argv[1]) : 1000;
  reset_process_state();
  IGES_System::Instance.startEngine();
  KORMIgesAnnotationCB_fct = [](const KORMIGES_EntInfo*) {};

  const TempFile inputs[] = {TempFile(small_solid()), TempFile(small_assembly()), TempFile(small_drawing())};
  const TempFile output;
  std::printf("%12s %12s %15s %13s\n", "translations", "peak RSS, MB", "present RSS, MB", "heap in use, KB");
  for (long done = 1; done <= count; ++done) {
    const TempFile& input = inputs[done % 3];
    KORIDocument from, to;
    from.SetType("IGES");
    from.SetFileHandle(make_handle<KORMFile>(input.path()));
    if (done % 3 == 2) from.GetOptions().AddOption("TranslateAnnotationsAsGeometry", true);
    to.SetType("IGES");
    to.SetFileHandle(make_handle<KORMFile>(output.path()));
    if (KORIConverter(make_handle<KORMConverter>(iges_factory())).Convert(from, to) != KORIResult::Ok) {
      std::fprintf(stderr, "translation %ld failed\n", done);
      return 1;
    }
    if (done == 10 || done == 100 || done == 1000 || done == count)
      std::printf("%12ld %12.1f %15.1f %13.1f\n", done, peak_mb(), resident_mb(), heap_kb());
  }
  IGES_System::Instance.stopEngine();
  return 0;
}
