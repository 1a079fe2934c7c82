#pragma once
// GameController<Derived, GameSystem, Game>: the shape every mini-game's
// controller shares. Launch() loads the game's scene additively, finds its
// GameSystem there and hands it the controller (GameSystem::Initialize), then
// runs Derived::Begin(system) when the game has one (the first question, a
// wait before the first round); when the system finishes, FinishGame raises
// the result and unloads the scene (after the ending's beat when the game
// ended by its own rule). Each launch plays a fresh copy of the
// scene.
//
//   class MemoController final : public GameController<MemoController, MemoSystem, common::GameType::Memo> {
//       template <class V> void Visit(V& v) { v.Field("memoSceneName", sceneName); }
//   };
//
// The steps that need GameSystem whole live in GameControllerSteps.h, which
// the controller's own .cpp includes before instantiating the class there
// (`template class GameController<…>;`), so the controller's header can be
// included where its system's cannot.

#include <string>

#include "app/Games/IGame.h"
#include "common/GameType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace app {

template <class Derived, class GameSystem, common::GameType Game>
class GameController : public engine::Component, public IGame {
public:
    GameFinishedView& OnGameFinished() final { return onGameFinished; }
    common::GameType Type() const final { return Game; }
    // Starts Prepare and returns at once.
    void Launch() final { StartSequence(Prepare()); }
    engine::Sequence Prepare();
    void FinishGame(GameResult gameResult);

    // The system of the game being played, nullptr when there is none.
    GameSystem* System() const { return system.Get(); }

protected:
    // A designer field of the derived controller, named after its game.
    std::string sceneName;

private:
    // Checked: the scene may be unloaded by others before the game finishes.
    engine::Ref<GameSystem> system;
    GameFinishedEvent onGameFinished;
};

}  // namespace app
