#pragma once
// The four mini-games. The numbers are what travels in JSON between the client
// and the server, so they never change.

#include <cstdint>

#include "common/EnumNames.h"

namespace common {

enum class GameType : std::int32_t {
    SimonSays = 0,
    Quiz = 1,
    Memo = 2,
    Packages = 3,
};

constexpr auto EnumNames(GameType) {
    return NameList<GameType>({{GameType::SimonSays, "SimonSays"},
                               {GameType::Quiz, "Quiz"},
                               {GameType::Memo, "Memo"},
                               {GameType::Packages, "Packages"}});
}

inline constexpr GameType AllGameTypes[] = {GameType::SimonSays, GameType::Quiz, GameType::Memo, GameType::Packages};

// Whether a number read from outside names one of the four games.
constexpr bool IsGameType(std::int64_t value) { return value >= 0 && value <= 3; }

}  // namespace common
