/*
 * Runs a game as a loop of callbacks: StartRound lengthens aiClicks and starts the coroutine that
 * shows it, then presses reach CheckIsValid, which steps currentIndex along the list and calls
 * StartRound again at its end. Update counts down beside this loop. A wrong press, an expired
 * clock and a cancellation all meet in GameFinished, which removes the subscriptions Initialize
 * made and reports to the controller.
 */
#include "app/SimonSays/SimonSaysSystem.h"

#include "app/Games/GameResult.h"
#include "app/Games/ICancelGame.h"
#include "app/ReferencesSystem/ReferencesProvider.h"
#include "app/SimonSays/SimonSaysController.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace app {

namespace {
const std::string ButtonsId = "SIMON_SAYS_BUTTONS";
const std::string PanelId = "SIMON_SAYS_PANEL";
const std::string MainUiId = "MAIN_UI";
const std::string CancelPopupId = "CANCEL_POPUP";
}  // namespace

void SimonSaysSystem::Initialize(SimonSaysController* controller) {
    simonSaysController = controller;
    points = 0;
    currentRound = 1;
    aiClicks.clear();
    isPlaying = false;
    currentTime = maxTime;
    // Emptied first, so a missing grid leaves no buttons from an earlier call.
    buttons.clear();
    if (const auto* grid = ReferencesProvider::FindReferenceInChildren<engine::Transform>(ButtonsId)) {
        buttons = grid->Object().GetComponentsInChildren<SimonButton>();
    }
    if (const auto* panel = ReferencesProvider::FindReferenceInChildren<engine::Transform>(PanelId)) {
        simonSaysPresenter = panel->Object().GetComponent<ISimonSaysPresenter>();
    }
    cancelGamePresenter = ReferencesProvider::FindReferenceInChildren<ICancelGamePresenter>(MainUiId);
    if (auto* cancelGame = ReferencesProvider::FindReferenceInChildren<ICancelGame>(CancelPopupId)) {
        cancelGame->OnGameCanceled().Subscribe(this, &SimonSaysSystem::GameCanceled);
    }
    if (simonSaysPresenter != nullptr) {
        simonSaysPresenter->UpdateTimer(currentTime);
        simonSaysPresenter->UpdatePoints(points);
        simonSaysPresenter->UpdateInstruction(std::string(Constants::SIMON_SAYS_OBSERVE_TEXT));
    }
    // A button's ID is its index in this list, and aiClicks stores the same indexes, so the two
    // compare directly.
    for (std::size_t id = 0; id < buttons.size(); ++id) {
        buttons[id]->Initialize(static_cast<int>(id), this);
        buttons[id]->OnButtonClicked().Subscribe(this, &SimonSaysSystem::CheckIsValid);
    }
}

void SimonSaysSystem::StartRound() {
    if (playingSequence) return;
    // currentRound is 0 only until Initialize has run. A game set up here has no controller, so
    // GameFinished reports no result.
    if (currentRound == 0) Initialize(nullptr);
    isPlaying = true;
    currentIndex = 0;
    GenerateAiClicks();
    playingSequence = true;
    StartSequence(StartPlayingAi());
}

void SimonSaysSystem::GenerateAiClicks() {
    // The upper bound excludes the last button as well as the count: the grid's
    // last button never lights up, so pressing it is always wrong.
    aiClicks.push_back(World().Random().Range(0, static_cast<int>(buttons.size()) - 1));
}

engine::Sequence SimonSaysSystem::StartPlayingAi() {
    // Raised before the delay, so listeners know of the showing before the first button lights.
    onAiStartedPlaying.Raise();
    if (simonSaysPresenter != nullptr) {
        simonSaysPresenter->UpdateInstruction(std::string(Constants::SIMON_SAYS_OBSERVE_TEXT));
    }
    co_await engine::WaitSeconds(delayBetweenRounds);
    for (std::size_t step = 0; step < aiClicks.size(); ++step) {
        const int id = aiClicks[step];
        if (id >= 0 && static_cast<std::size_t>(id) < buttons.size()) {
            co_await buttons[static_cast<std::size_t>(id)]->Highlight(secondForHighlight);
        }
    }
    onAiStoppedPlaying.Raise();
    // Cleared after the event, so a listener that calls StartRound from it is turned away by the
    // guard there.
    playingSequence = false;
    if (simonSaysPresenter != nullptr) {
        simonSaysPresenter->UpdateInstruction(std::string(Constants::SIMON_SAYS_REPEAT_TEXT));
    }
}

void SimonSaysSystem::CheckIsValid(int id) {
    // The empty test must come first, as there is no element to index before the first round; a
    // press then counts as a mistake.
    if (aiClicks.empty() || id != aiClicks[currentIndex]) {
        GameFinished(GameEnding::Mistake);
        return;
    }
    // Points are given per press, not per round. With aiClicks {2, 0} and pointsForRound 10,
    // pressing 2 adds 10 and moves currentIndex to 1; pressing 0 adds 10 more, and 1 + 1 equals
    // the size, so the next round starts.
    points += pointsForRound;
    if (simonSaysPresenter != nullptr) simonSaysPresenter->UpdatePoints(points);
    if (currentIndex + 1 == aiClicks.size()) {
        ++currentRound;
        StartRound();
        return;
    }
    ++currentIndex;
}

void SimonSaysSystem::Update() {
    if (isPlaying) UpdateTimer();
    const auto* input = World().Services().Get<engine::Input>();
    if (input != nullptr && input->KeyDown(engine::Key::Escape) && cancelGamePresenter != nullptr) {
        cancelGamePresenter->ShowCancelGamePopup();
    }
}

void SimonSaysSystem::UpdateTimer() {
    // One clock serves the whole game: StartRound does not refill it, and it also runs while a
    // sequence is shown.
    currentTime -= Time().deltaTime;
    if (simonSaysPresenter != nullptr) simonSaysPresenter->UpdateTimer(currentTime);
    if (currentTime <= 0) {
        // The last frame can overshoot below zero; clamping before GameFinished makes the reported
        // time exactly maxTime.
        currentTime = 0;
        if (simonSaysPresenter != nullptr) simonSaysPresenter->UpdateTimer(0);
        GameFinished(GameEnding::TimeUp);
    }
}

void SimonSaysSystem::UnsubscribeFromCancelPopup() {
    if (auto* cancelGame = ReferencesProvider::FindReferenceInChildren<ICancelGame>(CancelPopupId)) {
        cancelGame->OnGameCanceled().Unsubscribe(this, &SimonSaysSystem::GameCanceled);
    }
}

void SimonSaysSystem::GameFinished(GameEnding ending) {
    UnsubscribeFromCancelPopup();
    if (cancelGamePresenter != nullptr) cancelGamePresenter->HideCancelGamePopup();
    // Stops the countdown, so Update cannot end the game a second time.
    isPlaying = false;
    for (SimonButton* button : buttons) button->OnButtonClicked().Unsubscribe(this, &SimonSaysSystem::CheckIsValid);
    for (SimonButton* button : buttons) {
        button->DisableButton();
        button->HighlightOnFinish();
    }
    if (simonSaysController != nullptr) {
        simonSaysController->FinishGame(GameResult(maxTime - currentTime, points, common::GameType::SimonSays, ending));
    }
}

}  // namespace app
