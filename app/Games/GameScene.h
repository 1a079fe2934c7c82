#pragma once
// How a mini-game's controller reaches its own scene: it loads it additively,
// polls once a frame until it is there, and finds its system inside it.
//
//   co_await LoadGameScene(world, name);
//   world.FindInScene<MemoSystem>(name)        then its system, found inside it
//   UnloadGameScene(world, name)               begun, not awaited
//   EndGameScene(world, name, result, report)  the ending's beat, the report, the unload

#include <string>

#include "app/Games/GameResult.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"

namespace app {

inline bool IsGameSceneLoaded(const engine::World& world, const std::string& sceneName) {
    const engine::Scene* scene = world.FindScene(sceneName);
    return scene != nullptr && scene->Live();
}

// Ends without the scene when its load fails (the scene loading logs why).
inline engine::Sequence LoadGameScene(engine::World& world, std::string sceneName) {
    auto operation = world.Scenes().LoadSceneAsync(sceneName);
    while (!IsGameSceneLoaded(world, sceneName)) {
        if (operation->done && !operation->succeeded) co_return;
        co_await engine::NextFrame();
    }
}

inline void UnloadGameScene(engine::World& world, const std::string& sceneName) {
    (void)world.Scenes().UnloadSceneAsync(sceneName);
}

// How long a game that ended by its own rule stays on screen, frozen, so the
// player sees what ended it (the wrong press, the last package down).
constexpr float EndingBeatSeconds = 1.2F;

// Reports the result and unloads the scene: at once for a cancelled game,
// after the ending's beat otherwise. Started from the controller, so it stops
// with it.
template <class Report>
engine::Sequence EndGameScene(engine::World& world, std::string sceneName, GameResult result, Report report) {
    if (result.Ending() != GameEnding::Cancelled) co_await engine::WaitSeconds(EndingBeatSeconds);
    report(result);
    UnloadGameScene(world, sceneName);
}

}  // namespace app
