#pragma once
// SimonSaysController: Simon Says among the game services. Launch() loads the
// Simon Says scene additively, initializes its SimonSaysSystem and starts the
// first round two seconds later; when the system finishes, the result is
// raised and the scene unloaded. Each launch plays a fresh copy of the scene.

#include <string>

#include "app/Games/IGame.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace app {

class SimonSaysSystem;

class SimonSaysController final : public engine::Component, public IGame {
public:
    static constexpr double SecondsBeforeFirstRound = 2.0;

    GameFinishedView& OnGameFinished() override { return onGameFinished; }
    common::GameType Type() const override { return common::GameType::SimonSays; }
    // Starts Prepare and returns at once.
    void Launch() override;
    engine::Sequence Prepare();
    void FinishGame(GameResult gameResult);

    // The system of the game being played, nullptr when there is none.
    SimonSaysSystem* System() const { return simonSaysSystem.Get(); }

    template <class V>
    void Visit(V& v) {
        v.Field("simonSaysSceneName", simonSaysSceneName);
    }

private:
    std::string simonSaysSceneName;
    // Checked: a game cancelled during the wait before the first round is
    // gone, with its scene, when the wait ends.
    engine::Ref<SimonSaysSystem> simonSaysSystem;
    GameFinishedEvent onGameFinished;
};

}  // namespace app
