#pragma once
// A card's face on screen: shows either picture and reports clicks.

#include <memory>

#include "engine/core/Event.h"
#include "engine/image/Sprite.h"

namespace app {

class ICardPresenter {
public:
    virtual ~ICardPresenter() = default;
    virtual engine::EventView<>& OnButtonClicked() = 0;
    virtual void Initialize(std::shared_ptr<const engine::Sprite> revealedCardSprite,
                            std::shared_ptr<const engine::Sprite> reverseCardSprite) = 0;
    // Shows the face.
    virtual void Reveal() = 0;
    // Shows the back.
    virtual void Unreveal() = 0;
    // Stops reacting to clicks.
    virtual void RemoveListeners() = 0;
};

}  // namespace app
