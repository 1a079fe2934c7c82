#pragma once
// The games' names in settings files and on the command line.

#include <optional>
#include <string_view>

#include "common/GameType.h"

namespace server {

// "simonSays", "quiz", "memo", "packages" (any case) or the number 0..3.
std::optional<common::GameType> ParseGameType(std::string_view text);
std::string_view GameTypeName(common::GameType type);

}  // namespace server
