/*
 * Plays one memo game, driven from two sides: card clicks arrive through CardRevealed, and Update
 * counts the clock down each frame. Initialize looks up the collaborators, shuffles and deals the
 * cards, and subscribes to their events. Clearing the board, running out of time, cancelling and a
 * refused board all end in GameFinished, which undoes the subscriptions and reports to the
 * controller. The list currentlyRevealed holds the state between clicks: no card, one card waiting
 * for its partner, or two mismatched cards.
 */
#include "app/Memo/MemoSystem.h"

#include <algorithm>

#include "app/Games/GameResult.h"
#include "app/Games/ICancelGame.h"
#include "app/Games/RandomOrder.h"
#include "app/Memo/MemoController.h"
#include "app/ReferencesSystem/ReferencesProvider.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace app {

namespace {
const std::string MemoPanelId = "MEMO_PANEL";
const std::string CardsParentId = "CARDS_PARENT";
const std::string MainUiId = "MAIN_UI";
const std::string CancelPopupId = "CANCEL_POPUP";
}  // namespace

void MemoSystem::Initialize(MemoController* controller) {
    memoController = controller;
    isPlaying = true;
    memoPresenter = ReferencesProvider::FindReferenceInChildren<IMemoPresenter>(MemoPanelId);
    currentPoints = 0;
    if (memoPresenter != nullptr) memoPresenter->UpdateScore(0);
    currentlyRevealed.clear();
    cards = ReferencesProvider::GetReferencesInChildren<Card>(CardsParentId);
    // Only the cards are shuffled; cardsData keeps its order. Chance thus decides where a picture
    // lies, not which pictures are used.
    ReorderRandomly(cards, World().Random());
    cancelGamePresenter = ReferencesProvider::FindReferenceInChildren<ICancelGamePresenter>(MainUiId);
    if (auto* cancelGame = ReferencesProvider::FindReferenceInChildren<ICancelGame>(CancelPopupId)) {
        cancelGame->OnGameCanceled().Subscribe(this, &MemoSystem::GameCanceled);
    }
    if (const engine::Result<void> board = CheckBoard(); !board) {
        engine::Log::Warning("The memo board in " + Object().OwnerScene().Name() +
                             " cannot be dealt: " + board.Failure().Text());
        // GameFinished reports maxTime - currentTime as the time played, so a full clock makes a
        // refused board count as 0 seconds.
        currentTime = maxTime;
        GameFinished(GameEnding::Cancelled);
        return;
    }
    for (const auto& data : cardsData) data->SetReversSprite(reverseSprite);
    // Neighbours in the shuffled list share a picture: with 6 cards, i runs 0, 2, 4 and takes
    // pictures 0, 1, 2. The access to i + 1 relies on CheckBoard having refused odd counts.
    for (std::size_t i = 0; i < cards.size(); i += 2) {
        cards[i]->InitializeCard(cardsData[i / 2]);
        cards[i + 1]->InitializeCard(cardsData[i / 2]);
    }
    currentTime = maxTime;
    for (Card* card : cards) card->OnCardRevealed().Subscribe(this, &MemoSystem::CardRevealed);
    if (memoPresenter != nullptr) memoPresenter->UpdateTimer(currentTime);
}

// Changes nothing and stops at the first problem found. For example, 12 cards need at least 6
// pictures, and 13 cards are refused before pictures are counted.
engine::Result<void> MemoSystem::CheckBoard() const {
    if (cards.empty()) return engine::Error("there are no cards in " + CardsParentId);
    if (cards.size() % 2 != 0) return engine::Error(std::to_string(cards.size()) + " cards cannot make pairs");
    const std::size_t pairs = cards.size() / 2;
    if (cardsData.size() < pairs) {
        return engine::Error(std::to_string(cards.size()) + " cards need " + std::to_string(pairs) +
                             " pictures, cardsData holds " + std::to_string(cardsData.size()));
    }
    for (std::size_t i = 0; i < pairs; ++i) {
        if (!cardsData[i]) return engine::Error("is empty").AtIndex(i).InField("cardsData");
    }
    for (const Card* card : cards) {
        if (card->Object().GetComponent<ICardPresenter>() == nullptr) {
            return engine::Error("has no card presenter").AtObject(card->Object().Path());
        }
    }
    return engine::Success();
}

void MemoSystem::CardRevealed(Card& revealedCard) {
    switch (currentlyRevealed.size()) {
        case 0:
            currentlyRevealed.push_back(&revealedCard);
            break;
        case 1:
            // A card raises its event even when already face up, so without this test a second
            // click on it would pair the card with itself.
            if (currentlyRevealed[0] == &revealedCard) return;
            currentlyRevealed.push_back(&revealedCard);
            CheckPair();
            break;
        default:
            // A mismatch is still face up: whichever of its cards was not clicked turns back.
            for (Card* card : currentlyRevealed) {
                // The clicked card may be one of the mismatched two; it then stays up and becomes
                // the first card of the next pair.
                if (card != &revealedCard) card->Unreveal();
            }
            currentlyRevealed = {&revealedCard};
            break;
    }
}

// Needs exactly two entries in currentlyRevealed. With the default points, a pair followed by two
// mismatches gives 10, 9, 8, while a mismatch at 0 costs nothing. Only a match empties the list; a
// mismatch leaves both cards in it for the next click to sort out.
void MemoSystem::CheckPair() {
    Card& first = *currentlyRevealed[0];
    Card& second = *currentlyRevealed[1];
    if (first.Data()->ID() == second.Data()->ID()) {
        currentPoints += pointsForPair;
        if (memoPresenter != nullptr) memoPresenter->UpdateScore(static_cast<float>(currentPoints));
        first.PairFound();
        second.PairFound();
        currentlyRevealed.clear();
    } else if (currentPoints > 0) {
        currentPoints -= pointsRemovedForMistake;
        if (memoPresenter != nullptr) memoPresenter->UpdateScore(static_cast<float>(currentPoints));
    }
    // Found pairs count here too, so they have to go on reporting IsRevealed after PairFound.
    if (std::all_of(cards.begin(), cards.end(), [](const Card* card) { return card->IsRevealed(); })) {
        GameFinished(GameEnding::Cleared);
    }
}

void MemoSystem::Update() {
    if (isPlaying) {
        currentTime -= Time().deltaTime;
        if (memoPresenter != nullptr) memoPresenter->UpdateTimer(currentTime);
        const auto* input = World().Services().Get<engine::Input>();
        // Showing the popup does not clear isPlaying, so this block keeps running while the player
        // decides.
        if (input != nullptr && input->KeyDown(engine::Key::Escape) && cancelGamePresenter != nullptr) {
            cancelGamePresenter->ShowCancelGamePopup();
        }
    }
    if (currentTime <= 0 && isPlaying) {
        // The last frame usually overshoots, say to -0.01; resetting to 0 makes the reported time
        // exactly maxTime and not slightly more.
        currentTime = 0;
        if (memoPresenter != nullptr) memoPresenter->UpdateTimer(0);
        GameFinished(GameEnding::TimeUp);
    }
}

// May run inside a card's OnCardRevealed event, when the last pair is found, and so unsubscribes
// from an event still being raised. Clearing isPlaying stops Update from ending the game a second
// time.
void MemoSystem::GameFinished(GameEnding ending) {
    if (cancelGamePresenter != nullptr) cancelGamePresenter->HideCancelGamePopup();
    if (auto* cancelGame = ReferencesProvider::FindReferenceInChildren<ICancelGame>(CancelPopupId)) {
        cancelGame->OnGameCanceled().Unsubscribe(this, &MemoSystem::GameCanceled);
    }
    isPlaying = false;
    for (Card* card : cards) card->OnCardRevealed().Unsubscribe(this, &MemoSystem::CardRevealed);
    if (memoController != nullptr) {
        // The controller is told last, once the popup is hidden and the subscriptions are gone,
        // because it starts the ending of the scene that holds this system.
        memoController->FinishGame(GameResult(maxTime - currentTime, currentPoints, common::GameType::Memo, ending));
    }
}

}  // namespace app
