#pragma once
// SimonSaysSystem: the sequence, the checking, the score and the clock of one
// Simon Says game, in the Simon Says scene.
//
//   Initialize(controller)  finds the buttons, the panel and the cancel popup; the clock waits
//   StartRound()            one more random button in the sequence, which is then
//                           shown from its first step; the clock runs from the first round
//   a press                 right: pointsForRound, and after the last step of the
//                           sequence the next round; wrong: the end
//   the end                 a wrong press, the clock at 0 or the cancel popup
//                           confirmed: the buttons turn red, the result goes to the controller
//
// Collaborators come from the groups "SIMON_SAYS_BUTTONS", "SIMON_SAYS_PANEL"
// (the presenter on the group's own object), "MAIN_UI" and "CANCEL_POPUP",
// with no defaults. The draw never picks the grid's last button.

#include <vector>

#include "app/Core/Constants.h"
#include "app/Games/GameResult.h"
#include "app/Games/ICancelGamePresenter.h"
#include "app/SimonSays/ISimonSaysPresenter.h"
#include "app/SimonSays/SimonButton.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace app {

class SimonSaysController;

class SimonSaysSystem final : public engine::Component {
public:
    void Initialize(SimonSaysController* simonSaysController);
    void StartRound();

    engine::EventView<>& OnAiStartedPlaying() { return onAiStartedPlaying; }
    engine::EventView<>& OnAiStoppedPlaying() { return onAiStoppedPlaying; }

    const std::vector<int>& AiClicks() const { return aiClicks; }
    const std::vector<SimonButton*>& Buttons() const { return buttons; }
    int Points() const { return points; }
    int CurrentRound() const { return currentRound; }
    bool IsPlaying() const { return isPlaying; }
    bool IsShowingSequence() const { return playingSequence; }

    template <class V>
    void Visit(V& v) {
        v.Field("secondForHighlight", secondForHighlight);
        v.Field("pointsForRound", pointsForRound);
        v.Field("delayBetweenRounds", delayBetweenRounds);
    }

protected:
    void Update() override;

private:
    void GenerateAiClicks();
    engine::Sequence StartPlayingAi();
    void CheckIsValid(int id);
    void UpdateTimer();
    void GameFinished(GameEnding ending);
    void GameCanceled() { GameFinished(GameEnding::Cancelled); }
    void UnsubscribeFromCancelPopup();

    float secondForHighlight = 0;
    int pointsForRound = 0;
    float delayBetweenRounds = 0;

    std::vector<int> aiClicks;
    int currentRound = 0;
    std::size_t currentIndex = 0;
    int points = 0;
    float currentTime = 0;
    const float maxTime = Constants::GAME_TIME;
    bool isPlaying = false;
    std::vector<SimonButton*> buttons;
    ICancelGamePresenter* cancelGamePresenter = nullptr;
    // Whether a showing of the sequence runs; keeps a second one from starting.
    bool playingSequence = false;
    ISimonSaysPresenter* simonSaysPresenter = nullptr;
    SimonSaysController* simonSaysController = nullptr;
    engine::Event<> onAiStartedPlaying;
    engine::Event<> onAiStoppedPlaying;
};

}  // namespace app
