#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include <unistd.h>

#include "core/engine.h"
#include "core/message_catalogue.h"
#include "korm/base/file.h"
#include "korm/base/options.h"
#include "plugin/entry_points.h"
#include "tests/support/documents.h"
#include "tests/support/process_state.h"
#include "tests/support/topology_check.h"
#include "topology/bodies/body_tag.h"

namespace kriges::fuzz {

// The first characters of an input's Start section, which the reader ignores, choose its options.
inline constexpr std::size_t option_columns = 40;

struct Choice {
  const char* name;
  KORMValue value;
};

// A choice is taken where its column holds a '+'.
inline KORMOptions chosen(std::span<const Choice> choices, std::string_view input, std::size_t first_column) {
  KORMOptions options;
  for (std::size_t i = 0; i < choices.size() && first_column + i < input.size(); ++i)
    if (input[first_column + i] == '+') options.AddOption(choices[i].name, choices[i].value);
  return options;
}

// Copies of the input stand beside it as 1.igs, 2.igs and so on, for its external references to name.
inline constexpr std::size_t copies_beside = 3;

// The input as a file in a folder of this process's own, with its copies beside it.
class InputFiles {
 public:
  explicit InputFiles(std::string_view input)
      : folder_(std::filesystem::temp_directory_path() / ("kriges-fuzz-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    for (std::size_t i = 0; i <= copies_beside; ++i)
      std::ofstream(folder_ / (std::to_string(i) + ".igs"), std::ios::binary) << input;
  }
  InputFiles(const InputFiles&) = delete;
  InputFiles& operator=(const InputFiles&) = delete;
  ~InputFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  KORMFilePath path() const { return (folder_ / "0.igs").string(); }

 private:
  std::filesystem::path folder_;
};

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The plug-in as a host has just loaded it, with the log and the messages switched on so that they are formatted.
class LoadedPlugin {
 public:
  LoadedPlugin() {
    test::reset_process_state();
    KORMIgesLoader();
    IGES_System::Instance.getSink().installOutputStream(&log_);
    igmorv_MesgMgr::InitMorvMesg([](const igmorvMesg&) { return 1; });
  }
  LoadedPlugin(const LoadedPlugin&) = delete;
  LoadedPlugin& operator=(const LoadedPlugin&) = delete;
  ~LoadedPlugin() {
    IGES_System::Instance.getSink().installOutputStream(nullptr);
    KORMIgesUnloader();
  }

 private:
  struct : KORMOutputStream {
    void write(std::string_view) override {}
  } log_;
};

// Stops the process at the first body whose topology does not hold together. How far apart its points lie is the
// file's affair; its rings, partners and uses are never.
inline void expect_sound_topology(const IGES_BodyTag& body) {
  constexpr double anywhere = std::numeric_limits<double>::infinity();
  for (const std::string& fault : test::topology_faults(body, {.gap = anywhere, .off_surface = anywhere})) {
    std::fprintf(stderr, "unsound topology: %s\n", fault.c_str());
    std::abort();
  }
}

// The bodies of a file as a host is served them.
inline void expect_sound_topology(const KORMFilePath& path) {
  for (const IGES_BodyTagHandle& body : test::built_bodies(*test::open_reader(path))) expect_sound_topology(*body);
}

// A body of each root, as the document makes them.
inline void expect_sound_topology(const KORMDynamicArray<iges_entityHandle>& roots) {
  for (const iges_entityHandle& root : roots) {
    const auto body = make_handle<IGES_BodyTag>(root, false);
    body->Preprocess();
    expect_sound_topology(*body);
  }
}

}  // namespace kriges::fuzz
