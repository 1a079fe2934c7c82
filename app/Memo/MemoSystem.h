#pragma once
// MemoSystem: the rules and the clock of one memo game, in the memo scene.
//
//   Initialize(controller)  shuffles the board, deals the pictures in pairs,
//                           starts the clock; called once the scene is loaded
//   a click on a card       first card, second card (pair check), or the
//                           first card of the next pair after a mismatch
//   the end                 every card face up, the clock at 0, or the cancel
//                           popup confirmed: the result goes to the controller
//
// A found pair scores pointsForPair; a mismatch costs pointsRemovedForMistake
// while the score is above zero and stays face up until the next click.
// Collaborators come from the groups "MEMO_PANEL", "CARDS_PARENT", "MAIN_UI"
// and "CANCEL_POPUP", with no defaults. A board that cannot be dealt (an odd
// number of cards, too few pictures, a card without a presenter) is refused
// at Initialize: an error is logged and the game ends at once with no points.

#include <memory>
#include <string>
#include <vector>

#include "app/Core/Constants.h"
#include "app/Games/GameResult.h"
#include "app/Games/ICancelGamePresenter.h"
#include "app/Memo/Card.h"
#include "app/Memo/CardData.h"
#include "app/Memo/IMemoPresenter.h"
#include "engine/core/Component.h"
#include "engine/core/Result.h"

namespace app {

class MemoController;

class MemoSystem final : public engine::Component {
public:
    void Initialize(MemoController* memoController);

    int CurrentPoints() const { return currentPoints; }
    float CurrentTime() const { return currentTime; }
    bool IsPlaying() const { return isPlaying; }
    // The board in dealt order, after Initialize.
    const std::vector<Card*>& Cards() const { return cards; }

    template <class V>
    void Visit(V& v) {
        v.Field("cardsData", cardsData);
        v.Field("pointsForPair", pointsForPair);
        v.Field("pointsRemovedForMistake", pointsRemovedForMistake);
        v.Field("reverseSprite", reverseSprite);
    }

protected:
    void Update() override;

private:
    // Fails with why the board cannot be dealt.
    engine::Result<void> CheckBoard() const;
    void CardRevealed(Card& revealedCard);
    void CheckPair();
    void GameFinished(GameEnding ending);
    void GameCanceled() { GameFinished(GameEnding::Cancelled); }

    std::vector<Card*> cards;
    std::vector<std::shared_ptr<const CardData>> cardsData;
    int pointsForPair = 10;
    int pointsRemovedForMistake = 1;
    std::shared_ptr<const engine::Sprite> reverseSprite;

    int currentPoints = 0;
    std::vector<Card*> currentlyRevealed;
    bool isPlaying = false;
    MemoController* memoController = nullptr;
    float currentTime = 0;
    const float maxTime = Constants::GAME_TIME;
    IMemoPresenter* memoPresenter = nullptr;
    ICancelGamePresenter* cancelGamePresenter = nullptr;
};

}  // namespace app
