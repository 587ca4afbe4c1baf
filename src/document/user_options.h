#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "korm/base/options.h"
#include "korm/exchange/representation.h"

// Reading the user's options, for the tables of the option transfer.
namespace kriges {

// The user's value for an option; none when it is absent or of another type.
template <class Value>
std::optional<Value> user_value(KORMRepresentation& representation, std::string_view name) {
  KORMOption* option = nullptr;
  if (representation.GetUserOption(name, option).IsFailure() || !option) return std::nullopt;
  Value value{};
  if (option->GetValue(value).IsFailure()) return std::nullopt;
  return value;
}

// Hands the user's value to a setter, whose parameter tells the option's type: an enumeration takes an int.
template <class Answer, class Parameter>
void pass_user_value(KORMRepresentation& representation, std::string_view name, Answer (*setter)(Parameter)) {
  if constexpr (std::is_same_v<Parameter, const char*>) {
    if (const auto text = user_value<KORMString>(representation, name)) setter(KORMStringAsciiCharUtil(*text).c_str());
  } else {
    using Value = std::conditional_t<std::is_enum_v<Parameter>, int, std::decay_t<Parameter>>;
    if (const auto value = user_value<Value>(representation, name)) setter(static_cast<Parameter>(*value));
  }
}

// A user option and the setter it goes to: `{"Healing", to<IGES_OptionDoc::setFixCurveDegeneracy>}`.
struct OptionRoute {
  std::string_view name;
  void (*apply)(KORMRepresentation& representation, std::string_view name);
};

template <auto setter>
void to(KORMRepresentation& representation, std::string_view name) {
  pass_user_value(representation, name, setter);
}

inline void apply_routes(KORMRepresentation& representation, std::span<const OptionRoute> routes) {
  for (const OptionRoute& route : routes) route.apply(representation, route.name);
}

}  // namespace kriges
