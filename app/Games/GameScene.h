#pragma once
// How a mini-game's controller reaches its own scene: it loads it additively,
// polls once a frame until it is there, and finds its system inside it.
//
//   co_await LoadGameScene(world, name);
//   world.FindInScene<MemoSystem>(name)        then its system, found inside it
//   UnloadGameScene(world, name)               begun, not awaited

#include <string>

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

}  // namespace app
