#pragma once
// The games' names where people write them: settings files and the server's
// command line. The names are the settings names of MARKERPLAY_GAMES.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/GameType.h"

namespace common {

inline std::string_view GameTypeName(GameType type) { return Games.at(GameIndex(type)).settingsName; }

// A settings name (any case) or a game's number.
inline std::optional<GameType> ParseGameType(std::string_view text) {
    for (std::size_t i = 0; i < GameCount; ++i) {
        const auto name = Games[i].settingsName;
        const bool named = std::equal(text.begin(), text.end(), name.begin(), name.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
        if (named || text == std::to_string(i)) return Games[i].type;
    }
    return std::nullopt;
}

}  // namespace common
