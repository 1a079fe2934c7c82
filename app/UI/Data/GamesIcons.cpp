/*
 * Both lookups share one linear search and differ only in the list they pass and the word that
 * names it in the log.
 */
#include "app/UI/Data/GamesIcons.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace app {

namespace {

std::shared_ptr<const engine::Sprite> IconOf(const std::vector<GameIcon>& icons, common::GameType gameType,
                                             const char* kind) {
    const auto found =
        std::find_if(icons.begin(), icons.end(), [&](const GameIcon& icon) { return icon.gameType == gameType; });
    // An entry without a sprite counts as missing. The search stops at the first entry of a game
    // type, so an empty first entry hides a filled duplicate after it.
    if (found != icons.end() && found->sprite) return found->sprite;
    engine::Log::Error(std::string("GamesIcons: no ") + kind + " icon for game type " +
                       std::to_string(static_cast<std::int32_t>(gameType)) + "; add it to the configuration");
    return nullptr;
}

}  // namespace

std::shared_ptr<const engine::Sprite> GamesIcons::BigIconByType(common::GameType gameType) const {
    return IconOf(bigIconSprite, gameType, "big");
}

std::shared_ptr<const engine::Sprite> GamesIcons::SmallIconByType(common::GameType gameType) const {
    return IconOf(smallIconSprite, gameType, "small");
}

}  // namespace app
