#pragma once
// The games' names where people write them: settings files and the server's
// command line.

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/GameType.h"

namespace common {

inline constexpr std::array<std::string_view, 4> GameTypeNames = {"simonSays", "quiz", "memo", "packages"};

inline std::string_view GameTypeName(GameType type) {
    return GameTypeNames.at(static_cast<std::size_t>(static_cast<std::int32_t>(type)));
}

// "simonSays", "quiz", "memo", "packages" (any case) or the number 0..3.
inline std::optional<GameType> ParseGameType(std::string_view text) {
    for (std::size_t i = 0; i < GameTypeNames.size(); ++i) {
        const auto name = GameTypeNames[i];
        const bool named = std::equal(text.begin(), text.end(), name.begin(), name.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
        if (named || text == std::to_string(i)) return static_cast<GameType>(static_cast<std::int32_t>(i));
    }
    return std::nullopt;
}

}  // namespace common
