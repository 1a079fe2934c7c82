#include "app/Quiz/QuizController.h"

#include "app/Games/GameScene.h"
#include "app/Quiz/QuizSystem.h"
#include "engine/core/Log.h"

namespace app {

void QuizController::Launch() { StartSequence(Prepare()); }

engine::Sequence QuizController::Prepare() {
    co_await LoadGameScene(World(), quizSceneName);
    quizSystem = World().FindInScene<QuizSystem>(quizSceneName);
    if (quizSystem == nullptr) {
        engine::Log::Warning("The scene " + quizSceneName + " holds no QuizSystem; the quiz cannot start.");
        co_return;
    }
    // Must precede LoadQuestion, which would otherwise initialize the system with no controller to
    // report to.
    quizSystem->Initialize(this);
    quizSystem->LoadQuestion();
}

void QuizController::FinishGame(GameResult gameResult) {
    quizSystem = nullptr;  // its scene goes after the ending's beat, the system with it
    StartSequence(EndGameScene(*this, quizSceneName, gameResult,
                               [this](const GameResult& result) { onGameFinished.Raise(result); }));
}

}  // namespace app
