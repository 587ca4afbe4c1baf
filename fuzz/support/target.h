#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/engine.h"
#include "core/message_catalogue.h"
#include "korm/base/options.h"
#include "plugin/entry_points.h"
#include "tests/support/process_state.h"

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

}  // namespace kriges::fuzz
