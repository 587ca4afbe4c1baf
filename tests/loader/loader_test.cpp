// Loads the plug-in by its file name and finds its entry points by their plain names, as a host does. The host side
// has the framework and nothing of the plug-in, so this program links the framework's library alone.

#include <cstdio>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include "korm/exchange/document.h"

namespace {

using Switch = int (*)();
using Factory = int (*)(KORMDocument**);

int failures = 0;

void expect(bool holds, const std::string& what) {
  if (holds) return;
  std::fprintf(stderr, "FAILED: %s\n", what.c_str());
  ++failures;
}

// The loaded library, unloaded at the end of its scope.
class Library {
 public:
#if defined(_WIN32)
  explicit Library(const char* path) : module_(LoadLibraryA(path)) {}
  ~Library() {
    if (module_) FreeLibrary(module_);
  }
  bool loaded() const { return module_ != nullptr; }
  void* find(const char* name) const { return reinterpret_cast<void*>(GetProcAddress(module_, name)); }

 private:
  HMODULE module_;
#else
  explicit Library(const char* path) : module_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {}
  ~Library() {
    if (module_) dlclose(module_);
  }
  bool loaded() const { return module_ != nullptr; }
  void* find(const char* name) const { return dlsym(module_, name); }

 private:
  void* module_;
#endif
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
};

template <class Function>
Function find(const Library& library, const char* name) {
  Function function = reinterpret_cast<Function>(library.find(name));
  expect(function != nullptr, std::string(name) + " is exported under its plain name");
  return function;
}

// A document made by a factory is one of ours, unowned until the host takes it into a handle.
void expect_document(Factory factory, const char* name) {
  KORMDocument* made = nullptr;
  expect(factory(&made) == 0, std::string(name) + " answers 0");
  expect(made != nullptr, std::string(name) + " gives a document");
  if (!made) return;
  expect(made->GetReferenceCount() == 0, std::string(name) + " gives a document that nobody holds yet");
  const KORMDocumentHandle document = made;
  KORMString type;
  expect(document->GetType(type).IsSuccess() && type == KORMString("IGES"), std::string(name) + " makes an IGES one");
}

void expect_plugin(const Library& plugin) {
  const auto loader = find<Switch>(plugin, "KORMIgesLoader");
  const auto unloader = find<Switch>(plugin, "KORMIgesUnloader");
  const auto reader = find<Factory>(plugin, "KORMIgesCreateReaderDocument");
  const auto writer = find<Factory>(plugin, "KORMIgesCreateWriterDocument");
  if (!loader || !unloader || !reader || !writer) return;

  expect_document(reader, "KORMIgesCreateReaderDocument before the engine starts");
  expect(loader() == 0, "KORMIgesLoader answers 0");
  expect(loader() == 0, "KORMIgesLoader answers 0 when the engine runs already");
  expect_document(reader, "KORMIgesCreateReaderDocument");
  expect_document(writer, "KORMIgesCreateWriterDocument");
  expect(unloader() == 0, "KORMIgesUnloader answers 0");
  expect(unloader() == 0, "KORMIgesUnloader answers 0 for the outer start");
  expect(unloader() == 0, "KORMIgesUnloader answers 0 without a start to match");
}

}  // namespace

int main(int count, char** arguments) {
  if (count != 2) {
    std::fprintf(stderr, "usage: loader_test PLUG-IN\n");
    return 2;
  }
  {
    const Library plugin(arguments[1]);
    expect(plugin.loaded(), std::string(arguments[1]) + " loads");
    if (plugin.loaded()) expect_plugin(plugin);
  }
  if (failures == 0) std::printf("the plug-in loads, serves its entry points and unloads\n");
  return failures == 0 ? 0 : 1;
}
