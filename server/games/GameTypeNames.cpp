/*
 * Converts between a game type and its text name through one table whose positions are the enum's
 * numeric values.
 */
#include "server/games/GameTypeNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace server {

namespace {
// The order is part of the contract: the index is cast straight to the enum, so "memo" at index 2
// is type 2 in both directions.
constexpr std::array<std::string_view, 4> Names = {"simonSays", "quiz", "memo", "packages"};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}
}  // namespace

std::optional<common::GameType> ParseGameType(std::string_view text) {
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (EqualIgnoringCase(text, Names[i]) || text == std::to_string(i))
            return static_cast<common::GameType>(static_cast<std::int32_t>(i));
    }
    return std::nullopt;
}

// A type outside the table makes at() throw std::out_of_range.
std::string_view GameTypeName(common::GameType type) {
    return Names.at(static_cast<std::size_t>(static_cast<std::int32_t>(type)));
}

}  // namespace server
