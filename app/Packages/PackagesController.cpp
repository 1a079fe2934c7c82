#include "app/Packages/PackagesController.h"

#include "app/Games/GameControllerSteps.h"
#include "app/Packages/PackagesSystem.h"

namespace app {

template class GameController<PackagesController, PackagesSystem, common::GameType::Packages>;

engine::Sequence PackagesController::Begin(engine::Ref<PackagesSystem> system) {
    system->StartGame();
    co_return;
}

}  // namespace app
