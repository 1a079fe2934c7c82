#include "app/Memo/MemoController.h"

#include "app/Games/GameControllerSteps.h"
#include "app/Memo/MemoSystem.h"

namespace app {

template class GameController<MemoController, MemoSystem, common::GameType::Memo>;

}  // namespace app
