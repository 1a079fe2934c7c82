#pragma once
// The mini-games, one row each in MARKERPLAY_GAMES: the member, the number
// that travels in JSON between the client and the server (it never changes),
// and the name people write in settings files and on the server's command
// line. Everything that counts or names the games follows from this list:
// GameType, its names, AllGameTypes, GameCount, IsGameType and the per-game
// tables built with GameRows, which refuse to compile without a row for every
// game. docs/adding-a-game.md walks through adding one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/EnumNames.h"

// Game(member, number, settings name), one row a line; numbers run 0, 1, 2…
// in this order.
// clang-format off
#define MARKERPLAY_GAMES(Game)          \
    Game(SimonSays, 0, "simonSays")     \
    Game(Quiz, 1, "quiz")               \
    Game(Memo, 2, "memo")               \
    Game(Packages, 3, "packages")
// clang-format on

namespace common {

enum class GameType : std::int32_t {
#define MARKERPLAY_GAME_MEMBER(member, number, settingsName) member = number,
    MARKERPLAY_GAMES(MARKERPLAY_GAME_MEMBER)
#undef MARKERPLAY_GAME_MEMBER
};

struct GameRow {
    GameType type;
    std::string_view memberName;    // "SimonSays": how JSON names it
    std::string_view settingsName;  // "simonSays": how people name it
};

inline constexpr std::array Games = {
#define MARKERPLAY_GAME_ROW(member, number, settingsName) GameRow{GameType::member, #member, settingsName},
    MARKERPLAY_GAMES(MARKERPLAY_GAME_ROW)
#undef MARKERPLAY_GAME_ROW
};

inline constexpr std::size_t GameCount = Games.size();

// A game's place in every per-game table.
constexpr std::size_t GameIndex(GameType type) { return static_cast<std::size_t>(type); }

constexpr bool NumberedInOrder() {
    for (std::size_t i = 0; i < GameCount; ++i) {
        if (GameIndex(Games[i].type) != i) return false;
    }
    return true;
}
static_assert(NumberedInOrder(), "MARKERPLAY_GAMES numbers its games 0, 1, 2… in the order they are listed");

inline constexpr std::array<GameType, GameCount> AllGameTypes = [] {
    std::array<GameType, GameCount> types{};
    for (std::size_t i = 0; i < GameCount; ++i) types[i] = Games[i].type;
    return types;
}();

constexpr auto EnumNames(GameType) {
    std::array<EnumName<GameType>, GameCount> names{};
    for (std::size_t i = 0; i < GameCount; ++i) names[i] = {Games[i].type, Games[i].memberName};
    return names;
}

// Whether a number read from outside names one of the games.
constexpr bool IsGameType(std::int64_t value) { return value >= 0 && value < static_cast<std::int64_t>(GameCount); }

// A table with one row per game, in GameType order, each row naming its game
// in a `game` member:
//
//   constexpr auto Instructions = GameRows<Instruction>({{GameType::SimonSays, …}, …});
//
// Used to initialise a constexpr variable, a missing, extra or misplaced row
// stops the build; the caller then indexes it with GameIndex.
template <class Row, std::size_t N>
constexpr std::array<Row, GameCount> GameRows(const Row (&rows)[N]) {
    static_assert(N == GameCount, "a per-game table needs one row for every game in MARKERPLAY_GAMES");
    std::array<Row, GameCount> table{};
    for (std::size_t i = 0; i < N; ++i) {
        if (GameIndex(rows[i].game) != i) throw "a per-game table lists its games in GameType order";
        table[i] = rows[i];
    }
    return table;
}

}  // namespace common
