#include "app/SimonSays/SimonSaysController.h"

#include "app/Games/GameScene.h"
#include "app/SimonSays/SimonSaysSystem.h"
#include "engine/core/Log.h"

namespace app {

void SimonSaysController::Launch() { StartSequence(Prepare()); }

SimonSaysSystem* SimonSaysController::System() const {
    return static_cast<SimonSaysSystem*>(simonSaysSystem.Get());
}

engine::Sequence SimonSaysController::Prepare() {
    co_await LoadGameScene(World(), simonSaysSceneName);
    auto* system = World().FindInScene<SimonSaysSystem>(simonSaysSceneName);
    if (system == nullptr) {
        engine::Log::Warning("The scene " + simonSaysSceneName + " holds no SimonSaysSystem; the game cannot start.");
        co_return;
    }
    simonSaysSystem = system->Self();
    system->Initialize(this);
    const engine::Handle<engine::Component> initialized = simonSaysSystem;
    co_await engine::WaitSeconds(SecondsBeforeFirstRound);
    if (auto* target = static_cast<SimonSaysSystem*>(initialized.Get())) target->StartRound();
}

void SimonSaysController::FinishGame(GameResult gameResult) {
    simonSaysSystem = {};
    onGameFinished.Raise(gameResult);
    UnloadGameScene(World(), simonSaysSceneName);
}

}  // namespace app
