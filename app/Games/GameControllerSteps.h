#pragma once
// The steps of GameController that need its GameSystem whole; included only
// by a controller's own .cpp, which instantiates its GameController there.

#include <string>

#include "app/Games/GameController.h"
#include "app/Games/GameScene.h"
#include "common/EnumNames.h"
#include "engine/core/Log.h"

namespace app {

template <class Derived, class GameSystem, common::GameType Game>
engine::Sequence GameController<Derived, GameSystem, Game>::Prepare() {
    co_await LoadGameScene(World(), sceneName);
    auto* found = World().template FindInScene<GameSystem>(sceneName);
    if (found == nullptr) {
        engine::Log::Warning("The scene " + sceneName + " holds no system of " + std::string(common::NameOf(Game)) +
                             "; the game cannot start.");
        co_return;
    }
    system = found;
    found->Initialize(static_cast<Derived*>(this));
    if constexpr (requires(Derived & derived, engine::Ref<GameSystem> initialized) { derived.Begin(initialized); }) {
        co_await static_cast<Derived*>(this)->Begin(system);
    }
}

template <class Derived, class GameSystem, common::GameType Game>
void GameController<Derived, GameSystem, Game>::FinishGame(GameResult gameResult) {
    system = {};  // its scene goes after the ending's beat, the system with it
    StartSequence(
        EndGameScene(*this, sceneName, gameResult, [this](const GameResult& result) { onGameFinished.Raise(result); }));
}

}  // namespace app
