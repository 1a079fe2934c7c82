#pragma once
// How a mini-game's controller reaches its own scene: it loads it additively,
// polls once a frame until it is there, and finds its system inside it.
//
//   co_await LoadGameScene(world, name);
//   world.FindInScene<MemoSystem>(name)        then its system, found inside it
//   UnloadGameScene(world, name)               begun, not awaited
//   EndGameScene(owner, name, result, report)  the ending's beat, the report, the unload

#include <memory>
#include <string>

#include "app/Games/GameResult.h"
#include "app/Games/ICancelGame.h"
#include "app/ReferencesSystem/ReferencesProvider.h"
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
// after the ending's beat otherwise, or as soon as the game is cancelled
// during the beat (its cancel popup confirmed, or a flow leaving the game's
// screen), so that no scene outlives its screen. Started by the controller
// `owner`, so it stops with it.
template <class Owner, class Report>
engine::Sequence EndGameScene(const Owner& owner, std::string sceneName, GameResult result, Report report) {
    engine::World& world = owner.World();
    if (result.Ending() != GameEnding::Cancelled) {
        auto cut = std::make_shared<bool>(false);
        ICancelGame* cancel = ReferencesProvider::FindReferenceInChildren<ICancelGame>("CANCEL_POPUP");
        const engine::SubscriptionId cutting =
            cancel != nullptr ? cancel->OnGameCanceled().Subscribe(owner, [cut] { *cut = true; }) : 0;
        const double end = world.Time().time + EndingBeatSeconds;
        auto over = [cut, &world, end] { return *cut || world.Time().time >= end; };
        co_await engine::WaitUntil(over);
        if (cancel != nullptr) cancel->OnGameCanceled().Unsubscribe(cutting);
    }
    report(result);
    UnloadGameScene(world, sceneName);
}

}  // namespace app
