#pragma once

#include <span>
#include <string>
#include <vector>

#include "host/user_options.h"
#include "korm/base/options.h"

namespace host {

// Turns NAME=VALUE assignments into options. Throws Stop for a name that `known` lacks or a value of the wrong type.
KORMOptions parse_options(const std::vector<std::string>& assignments, std::span<const UserOption> known);

// The options with their defaults, one to a line.
std::string describe_options(std::span<const UserOption> known);

}  // namespace host
