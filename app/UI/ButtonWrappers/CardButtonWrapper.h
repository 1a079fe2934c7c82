/*
 * Turns the sibling Button's clicks into an event and shows one of two stored sprites on the
 * sibling Image. Initialize has to run first, since it supplies the sprites and both component
 * pointers; before it, Reveal and Unreveal leave the picture alone and no click is heard.
 */
#pragma once
// CardButtonWrapper: a memo card's button and picture, on the card's own
// scene object beside a Button and an Image.

#include <memory>

#include "app/Memo/ICardPresenter.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace app {

class CardButtonWrapper final : public engine::Component, public ICardPresenter {
public:
    engine::EventView<>& OnButtonClicked() override { return onButtonClicked; }

    void Initialize(std::shared_ptr<const engine::Sprite> revealed,
                    std::shared_ptr<const engine::Sprite> reverse) override {
        revealedCardSprite = std::move(revealed);
        reverseCardSprite = std::move(reverse);
        // Either lookup may give nullptr; later uses check for it, so a card without an Image
        // still reports clicks.
        button = Object().GetComponent<engine::Button>();
        image = Object().GetComponent<engine::Image>();
        if (button != nullptr) button->AddListener(this, &CardButtonWrapper::ButtonClicked);
    }
    void Reveal() override { Show(revealedCardSprite); }
    void Unreveal() override { Show(reverseCardSprite); }
    // Acts on the Button's whole listener list, not just this wrapper's entry; subscribers of
    // onButtonClicked stay subscribed.
    void RemoveListeners() override {
        if (button != nullptr) button->RemoveAllListeners();
    }

private:
    void Show(const std::shared_ptr<const engine::Sprite>& sprite) {
        if (image != nullptr) image->sprite = sprite;
    }
    void ButtonClicked() { onButtonClicked.Raise(); }

    std::shared_ptr<const engine::Sprite> revealedCardSprite;
    std::shared_ptr<const engine::Sprite> reverseCardSprite;
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;
    engine::Event<> onButtonClicked;
};

}  // namespace app
