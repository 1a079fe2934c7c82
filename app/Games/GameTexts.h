#pragma once
// What the player reads about each game: its display name and its
// instruction popup. One row per game of MARKERPLAY_GAMES; a game without a
// row stops the build.

#include <string_view>

#include "app/Core/Constants.h"
#include "common/GameType.h"

namespace app {

struct GameTexts {
    common::GameType game;
    std::string_view name;
    std::string_view instructionTitle;
    std::string_view instruction;
};

inline constexpr auto AllGameTexts = common::GameRows<GameTexts>({
    {common::GameType::SimonSays, Constants::SIMON_SAYS_GAME_NAME, Constants::SIMON_SAYS_INSTRUCTION_TITLE,
     Constants::SIMON_SAYS_INSTRUCTION},
    {common::GameType::Quiz, Constants::QUIZ_GAME_NAME, Constants::QUIZ_INSTRUCTION_TITLE, Constants::QUIZ_INSTRUCTION},
    {common::GameType::Memo, Constants::MEMO_GAME_NAME, Constants::MEMO_INSTRUCTION_TITLE, Constants::MEMO_INSTRUCTION},
    {common::GameType::Packages, Constants::PACKAGES_GAME_NAME, Constants::PACKAGES_INSTRUCTION_TITLE,
     Constants::PACKAGES_INSTRUCTION},
});

// The texts of a game, nullptr for a number that names none (one read from
// outside and cast without a check).
inline const GameTexts* TextsOf(common::GameType game) {
    return common::IsGameType(static_cast<std::int64_t>(game)) ? &AllGameTexts[common::GameIndex(game)] : nullptr;
}

}  // namespace app
