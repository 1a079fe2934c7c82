/*
 * Loads the game's scene, hands itself to the PackagesSystem found there and starts play; when
 * that system reports its result, the scene is ended and the result raised to subscribers.
 */
#include "app/Packages/PackagesController.h"

#include "app/Games/GameScene.h"
#include "app/Packages/PackagesSystem.h"
#include "engine/core/Log.h"

namespace app {

void PackagesController::Launch() { StartSequence(Prepare()); }

engine::Sequence PackagesController::Prepare() {
    co_await LoadGameScene(World(), packagesSceneName);
    auto* system = World().FindInScene<PackagesSystem>(packagesSceneName);
    if (system == nullptr) {
        engine::Log::Warning("The scene " + packagesSceneName + " holds no PackagesSystem; the game cannot start.");
        co_return;
    }
    packagesSystem = system;
    system->Initialize(this);
    system->StartGame();
}

void PackagesController::FinishGame(GameResult gameResult) {
    // Let go before the ending sequence starts, so no reference to the finished round is kept.
    packagesSystem = {};
    StartSequence(EndGameScene(*this, packagesSceneName, gameResult,
                               [this](const GameResult& result) { onGameFinished.Raise(result); }));
}

}  // namespace app
