/*
 * Carries the memo game from scene load to result. Launch starts Prepare, which waits for the
 * scene and passes this controller to the MemoSystem found there; that system later calls
 * FinishGame, which ends the scene and raises onGameFinished.
 */
#include "app/Memo/MemoController.h"

#include "app/Games/GameScene.h"
#include "app/Memo/MemoSystem.h"
#include "engine/core/Log.h"

namespace app {

void MemoController::Launch() { StartSequence(Prepare()); }

engine::Sequence MemoController::Prepare() {
    co_await LoadGameScene(World(), memoSceneName);
    memoSystem = World().FindInScene<MemoSystem>(memoSceneName);
    if (memoSystem == nullptr) {
        engine::Log::Warning("The scene " + memoSceneName + " holds no MemoSystem; the memo game cannot start.");
        co_return;
    }
    // A refused board calls FinishGame before this returns, so code added below could find
    // memoSystem null.
    memoSystem->Initialize(this);
}

void MemoController::FinishGame(GameResult gameResult) {
    memoSystem = nullptr;  // its scene goes after the ending's beat, the system with it
    StartSequence(EndGameScene(*this, memoSceneName, gameResult,
                               [this](const GameResult& result) { onGameFinished.Raise(result); }));
}

}  // namespace app
