#pragma once
// One picture of the memo board, dealt to two cards. Two cards are a pair
// when their card data have equal IDs.

#include <memory>

#include "engine/image/Sprite.h"
#include "engine/ui/SpriteField.h"

namespace app {

class CardData {
public:
    int ID() const { return id; }
    const std::shared_ptr<const engine::Sprite>& RevealedCardSprite() const { return revealedCardSprite; }

    // The back picture. The memo system writes its own back into every card
    // data at each game; configuration assets are shared read-only, so this
    // one run-time value is kept apart from the designer's fields and lasts
    // for the rest of the run.
    const std::shared_ptr<const engine::Sprite>& ReversSprite() const { return reversSprite; }
    void SetReversSprite(std::shared_ptr<const engine::Sprite> sprite) const { reversSprite = std::move(sprite); }

    template <class V>
    void Visit(V& v) {
        v.Field("id", id);
        v.Field("revealedCardSprite", revealedCardSprite);
    }

private:
    int id = 0;
    std::shared_ptr<const engine::Sprite> revealedCardSprite;
    mutable std::shared_ptr<const engine::Sprite> reversSprite;
};

}  // namespace app
