#pragma once
// Fakes for tests of the game road, behind the same interfaces as the real
// screens and senders:
//
//   RecordingGameScreens   every presenter and user-intent source of the games
//                          controller and the mini-games in one component, as
//                          the UI mediator is; calls are written to `journal`,
//                          the user's intents are raised by the test
//   RecordingRequestSender keeps the requests; the test answers or fails them
//   PlayabilitySource      an IPlayabilityDependent the test fires
//   CancelPopup            the cancel popup's confirmation, raised by the test
//   RecordingMemoPanel, RecordingQuizPanel, RecordingSimonSaysPanel,
//   RecordingPackagesPanel
//                          the games' panels; the quiz
//                          panel's answers are picked by index, or by tapping
//                          real buttons when the test gives it some

#include <functional>
#include <string>
#include <vector>

#include "app/Games/ICancelGame.h"
#include "app/Games/ICancelGamePresenter.h"
#include "app/Games/IGameLauncher.h"
#include "app/Games/IGamePresenter.h"
#include "app/Games/IGameStarter.h"
#include "app/Games/IPlayabilityDependent.h"
#include "app/Games/IRetryResultProcessingPresenter.h"
#include "app/Games/ITimeoutPresenter.h"
#include "app/Games/ITimerPresenter.h"
#include "app/Memo/IMemoPresenter.h"
#include "app/Packages/IPackagesPresenter.h"
#include "app/Quiz/IQuizPresenter.h"
#include "app/SimonSays/ISimonSaysPresenter.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace test_support {

inline std::string Describe(common::GameType type) { return std::to_string(static_cast<int>(type)); }

class RecordingGameScreens final : public engine::Component,
                                   public app::IGamePresenter,
                                   public app::ITimerPresenter,
                                   public app::ITimeoutPresenter,
                                   public app::IRetryResultProcessingPresenter,
                                   public app::ICancelGamePresenter,
                                   public app::IGameLauncher,
                                   public app::IGameStarter {
public:
    void PresentGameLaunch(common::GameType type) override { Note("launch " + Describe(type)); }
    void PresentGameFinish(app::GameResult result) override {
        finished.push_back(result);
        Note("finish " + std::to_string(result.Score()));
    }
    void PresentMissingGame(common::GameType type) override { Note("missing " + Describe(type)); }
    void PresentUnplayableGame(common::GameType type) override { Note("unplayable " + Describe(type)); }
    void PresentPlayableGame(common::GameType type) override { Note("playable " + Describe(type)); }
    void PresentStartedGame(common::GameType type) override { Note("started " + Describe(type)); }
    void PresentCanceledGame() override { Note("canceled"); }

    void PresentRemainingSeconds(std::int32_t secondCount, float secondThreshold) override {
        seconds.push_back(secondCount);
        threshold = secondThreshold;
    }
    void PresentTimeout() override { Note("timeout"); }

    void PresentRetryResultProcessing(std::function<void()> processingCallback) override {
        retry = std::move(processingCallback);
        Note("retry offered");
    }

    void ShowCancelGamePopup() override { Note("cancel popup shown"); }
    void HideCancelGamePopup() override { Note("cancel popup hidden"); }

    engine::Event<>& OnGameLaunchCanceled() override { return onGameLaunchCanceled; }
    engine::Event<common::GameType>& OnGameLaunchRequired() override { return onGameLaunchRequired; }
    engine::Event<common::GameType>& OnGameStartRequired() override { return onGameStartRequired; }

    // The user's side: confirm the start popup, press START or back.
    void ConfirmStart(common::GameType type) { onGameStartRequired.Raise(type); }
    void PressStart(common::GameType type) { onGameLaunchRequired.Raise(type); }
    void PressBack() { onGameLaunchCanceled.Raise(); }
    // Presses the retry popup's retry button: runs the callback once and closes.
    void PressRetry() {
        auto callback = std::move(retry);
        retry = nullptr;
        if (callback) callback();
    }

    bool Saw(const std::string& entry) const {
        for (const auto& noted : journal) {
            if (noted == entry) return true;
        }
        return false;
    }

    std::vector<std::string> journal;
    std::vector<std::int32_t> seconds;
    float threshold = 0;
    std::vector<app::GameResult> finished;
    std::function<void()> retry;

private:
    void Note(std::string entry) { journal.push_back(std::move(entry)); }

    engine::Event<> onGameLaunchCanceled;
    engine::Event<common::GameType> onGameLaunchRequired;
    engine::Event<common::GameType> onGameStartRequired;
};

class PlayabilitySource final : public engine::Component, public app::IPlayabilityDependent {
public:
    engine::Event<common::GameType>& OnPlayabilityStatusRequired() override { return onPlayabilityStatusRequired; }
    void Sight(common::GameType type) { onPlayabilityStatusRequired.Raise(type); }

private:
    engine::Event<common::GameType> onPlayabilityStatusRequired;
};

class CancelPopup final : public engine::Component, public app::ICancelGame {
public:
    engine::Event<>& OnGameCanceled() override { return onGameCanceled; }
    void Confirm() { onGameCanceled.Raise(); }

private:
    engine::Event<> onGameCanceled;
};

class RecordingMemoPanel final : public engine::Component, public app::IMemoPresenter {
public:
    void UpdateTimer(float time) override { times.push_back(time); }
    void UpdateScore(float points) override { scores.push_back(points); }
    std::vector<float> times;
    std::vector<float> scores;
};

class RecordingQuizPanel final : public engine::Component, public app::IQuizPresenter {
public:
    engine::Event<bool>& OnAnswerProvided() override { return onAnswerProvided; }
    void UpdateTimer(float totalTime, float roundTime) override {
        totalTimes.push_back(totalTime);
        roundTimes.push_back(roundTime);
    }
    void UpdatePoints(int value) override { points.push_back(value); }
    void UpdateAnswers(const std::vector<std::string>& texts, const std::vector<bool>& correct) override {
        answers = texts;
        isCorrect = correct;
        armed = true;
        for (std::size_t i = 0; i < buttons.size() && i < texts.size(); ++i) {
            if (labels.size() > i) labels[i]->SetText(texts[i]);
            buttons[i]->RemoveAllListeners();
            buttons[i]->AddListener([this, i] { Pick(i); });
        }
    }
    void UpdateQuestion(const std::string& text) override {
        question = text;
        if (questionLabel != nullptr) questionLabel->SetText(text);
    }
    void RemoveListeners() override {
        armed = false;
        for (auto* button : buttons) button->RemoveAllListeners();
    }
    void Initialize() override { ++initializations; }

    // The player picks the answer shown at `index`; nothing while the buttons are not armed.
    void Pick(std::size_t index) {
        if (armed) onAnswerProvided.Raise(isCorrect.at(index));
    }
    // The index of the right (or of a wrong) answer shown now.
    std::size_t IndexOf(bool correct) const {
        for (std::size_t i = 0; i < isCorrect.size(); ++i) {
            if (isCorrect[i] == correct) return i;
        }
        return 0;
    }

    std::vector<float> totalTimes;
    std::vector<float> roundTimes;
    std::vector<int> points;
    std::string question;
    std::vector<std::string> answers;
    std::vector<bool> isCorrect;
    bool armed = false;
    int initializations = 0;
    // Optional widgets: answers are then shown on the labels and picked by tapping the buttons.
    std::vector<engine::Button*> buttons;
    std::vector<engine::TextLabel*> labels;
    engine::TextLabel* questionLabel = nullptr;

private:
    engine::Event<bool> onAnswerProvided;
};

class RecordingSimonSaysPanel final : public engine::Component, public app::ISimonSaysPresenter {
public:
    void UpdateTimer(float time) override { times.push_back(time); }
    void UpdatePoints(int value) override { points.push_back(value); }
    void UpdateInstruction(const std::string& instruction) override { instructions.push_back(instruction); }
    std::vector<float> times;
    std::vector<int> points;
    std::vector<std::string> instructions;
};

class RecordingPackagesPanel final : public engine::Component, public app::IPackagesPresenter {
public:
    void UpdateTimer(float time) override { times.push_back(time); }
    void UpdatePoints(int value) override { points.push_back(value); }
    void UpdateLife(int life) override { lives.push_back(life); }
    std::vector<float> times;
    std::vector<int> points;
    std::vector<int> lives;
};

}  // namespace test_support
