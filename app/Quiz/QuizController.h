#pragma once
// QuizController: the quiz among the game services. Launch() loads the quiz
// scene additively, then initializes its QuizSystem and asks the first
// question; when the system finishes, the result is raised and the scene
// unloaded. Each launch plays a fresh copy of the scene.

#include <string>

#include "app/Games/IGame.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace app {

class QuizSystem;

class QuizController final : public engine::Component, public IGame {
public:
    GameFinishedView& OnGameFinished() override { return onGameFinished; }
    common::GameType Type() const override { return common::GameType::Quiz; }
    // Starts the launch sequence and returns at once.
    void Launch() override;
    void FinishGame(GameResult gameResult);

    // The system of the game being played, nullptr before the scene is there.
    QuizSystem* System() const { return quizSystem.Get(); }

    template <class V>
    void Visit(V& v) {
        v.Field("quizSceneName", quizSceneName);
    }

private:
    engine::Sequence Prepare();

    std::string quizSceneName;
    // Its scene may be unloaded by others before the game finishes.
    engine::Ref<QuizSystem> quizSystem;
    GameFinishedEvent onGameFinished;
};

}  // namespace app
