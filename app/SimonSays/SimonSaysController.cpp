/*
 * Loads the game scene, hands itself to the system found there and starts the first round after a
 * pause. When that system calls FinishGame, EndGameScene runs as a sequence and its callback
 * raises onGameFinished.
 */
#include "app/SimonSays/SimonSaysController.h"

#include "app/Games/GameScene.h"
#include "app/SimonSays/SimonSaysSystem.h"
#include "engine/core/Log.h"

namespace app {

void SimonSaysController::Launch() { StartSequence(Prepare()); }

engine::Sequence SimonSaysController::Prepare() {
    co_await LoadGameScene(World(), simonSaysSceneName);
    auto* system = World().FindInScene<SimonSaysSystem>(simonSaysSceneName);
    if (system == nullptr) {
        engine::Log::Warning("The scene " + simonSaysSceneName + " holds no SimonSaysSystem; the game cannot start.");
        co_return;
    }
    simonSaysSystem = system;
    system->Initialize(this);
    // A reference is kept across the wait and asked again afterwards, because the system may be
    // gone when the pause ends; StartRound is then skipped.
    const engine::Ref<SimonSaysSystem> initialized = simonSaysSystem;
    co_await engine::WaitSeconds(SecondsBeforeFirstRound);
    if (auto* target = initialized.Get()) target->StartRound();
}

void SimonSaysController::FinishGame(GameResult gameResult) {
    simonSaysSystem = {};
    StartSequence(EndGameScene(*this, simonSaysSceneName, gameResult,
                               [this](const GameResult& result) { onGameFinished.Raise(result); }));
}

}  // namespace app
