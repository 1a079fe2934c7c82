#include "app/SimonSays/SimonSaysController.h"

#include "app/Games/GameControllerSteps.h"
#include "app/SimonSays/SimonSaysSystem.h"

namespace app {

template class GameController<SimonSaysController, SimonSaysSystem, common::GameType::SimonSays>;

// Checked after the wait: a game cancelled meanwhile is gone, with its scene.
engine::Sequence SimonSaysController::Begin(engine::Ref<SimonSaysSystem> system) {
    co_await engine::WaitSeconds(SecondsBeforeFirstRound);
    if (auto* target = system.Get()) target->StartRound();
}

}  // namespace app
