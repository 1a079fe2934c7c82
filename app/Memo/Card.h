#pragma once
// One card of the memo board. Its presenter (the card's button) sits on the
// same scene object; a click turns the card face up and raises OnCardRevealed,
// also when it already was face up. A card of a found pair stops listening.

#include <memory>

#include "app/Memo/CardData.h"
#include "app/Memo/ICardPresenter.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace app {

class Card final : public engine::Component {
public:
    void InitializeCard(std::shared_ptr<const CardData> newCardData);
    void Unreveal();
    void PairFound();

    bool IsRevealed() const { return isRevealed; }
    int Id() const { return cardData ? cardData->ID() : 0; }
    const std::shared_ptr<const CardData>& Data() const { return cardData; }
    engine::EventView<Card&>& OnCardRevealed() { return onCardRevealed; }

private:
    void Reveal();
    void ButtonClicked();

    std::shared_ptr<const CardData> cardData;
    ICardPresenter* cardPresenter = nullptr;
    bool isRevealed = false;
    engine::Event<Card&> onCardRevealed;
};

}  // namespace app
