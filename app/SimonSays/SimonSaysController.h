#pragma once
// SimonSaysController: Simon Says among the game services (the shared shape is
// GameController). The first round starts two seconds after the game begins.

#include "app/Games/GameController.h"

namespace app {

class SimonSaysSystem;

class SimonSaysController final
    : public GameController<SimonSaysController, SimonSaysSystem, common::GameType::SimonSays> {
public:
    static constexpr double SecondsBeforeFirstRound = 2.0;

    template <class V>
    void Visit(V& v) {
        v.Field("simonSaysSceneName", sceneName);
    }

    // The game's first move once its system holds the controller.
    engine::Sequence Begin(engine::Ref<SimonSaysSystem> system);
};

}  // namespace app
