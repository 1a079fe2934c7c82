#pragma once
// The pictures of the four games, a designer-set configuration asset: a big
// one (the game-start panel's title picture, the result screen's game
// picture) and a small one per game type.
//
//   BigIconByType(gameType), SmallIconByType(gameType)
//       the picture; nullptr with an error logged when the designer left that
//       game type out, which the caller treats as the end of its operation
//
// In the file each map is a list of {"gameType": 2, "sprite": "sprites/icons/memo.png"}.

#include <memory>
#include <vector>

#include "common/GameType.h"
#include "engine/image/Sprite.h"
#include "engine/ui/SpriteField.h"

namespace app {

struct GameIcon {
    common::GameType gameType = common::GameType::SimonSays;
    std::shared_ptr<const engine::Sprite> sprite;

    template <class V>
    void Visit(V& v) {
        v.Field("gameType", gameType);
        v.Field("sprite", sprite);
    }
};

class GamesIcons {
public:
    GamesIcons() = default;
    GamesIcons(std::vector<GameIcon> theBigIconSprite, std::vector<GameIcon> theSmallIconSprite)
        : bigIconSprite(std::move(theBigIconSprite)), smallIconSprite(std::move(theSmallIconSprite)) {}

    std::shared_ptr<const engine::Sprite> BigIconByType(common::GameType gameType) const;
    std::shared_ptr<const engine::Sprite> SmallIconByType(common::GameType gameType) const;

    template <class V>
    void Visit(V& v) {
        v.Field("bigIconSprite", bigIconSprite);
        v.Field("smallIconSprite", smallIconSprite);
    }

private:
    std::vector<GameIcon> bigIconSprite;
    std::vector<GameIcon> smallIconSprite;
};

}  // namespace app
