#include "app/Quiz/QuizController.h"

#include "app/Games/GameControllerSteps.h"
#include "app/Quiz/QuizSystem.h"

namespace app {

template class GameController<QuizController, QuizSystem, common::GameType::Quiz>;

engine::Sequence QuizController::Begin(engine::Ref<QuizSystem> system) {
    system->LoadQuestion();
    co_return;
}

}  // namespace app
