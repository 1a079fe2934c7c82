/*
 * Links one card's clicks to its picture and to the memo system: a click shows the face, then
 * raises the event that the system judges.
 */
#include "app/Memo/Card.h"

#include "engine/core/SceneObject.h"

namespace app {

void Card::InitializeCard(std::shared_ptr<const CardData> newCardData) {
    cardData = std::move(newCardData);
    cardPresenter = Object().GetComponent<ICardPresenter>();
    if (cardPresenter == nullptr) return;  // the memo system refuses such a board before dealing
    cardPresenter->Initialize(cardData->RevealedCardSprite(), cardData->ReversSprite());
    Unreveal();
    cardPresenter->OnButtonClicked().Subscribe(this, &Card::ButtonClicked);
}

void Card::ButtonClicked() { Reveal(); }

void Card::Reveal() {
    cardPresenter->Reveal();
    // Set before the event is raised, because the memo system's handler reads IsRevealed on the
    // whole board to detect the end.
    isRevealed = true;
    onCardRevealed.Raise(*this);
}

void Card::Unreveal() {
    isRevealed = false;
    cardPresenter->Unreveal();
}

void Card::PairFound() {
    cardPresenter->RemoveListeners();
    cardPresenter->OnButtonClicked().Unsubscribe(this, &Card::ButtonClicked);
}

}  // namespace app
