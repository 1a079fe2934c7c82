#pragma once
// QuizController: the quiz among the game services (the shared shape is
// GameController). The first question is asked as the game begins.

#include "app/Games/GameController.h"

namespace app {

class QuizSystem;

class QuizController final : public GameController<QuizController, QuizSystem, common::GameType::Quiz> {
public:
    template <class V>
    void Visit(V& v) {
        v.Field("quizSceneName", sceneName);
    }

    // The game's first move once its system holds the controller.
    engine::Sequence Begin(engine::Ref<QuizSystem> system);
};

}  // namespace app
