#pragma once
// MemoController: the memo game among the game services. Launch() loads the
// memo scene additively and hands the game to its MemoSystem; when the system
// finishes, the result is raised and the scene unloaded. Each launch plays a
// fresh copy of the scene.

#include <string>

#include "app/Games/IGame.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace app {

class MemoSystem;

class MemoController final : public engine::Component, public IGame {
public:
    GameFinishedView& OnGameFinished() override { return onGameFinished; }
    common::GameType Type() const override { return common::GameType::Memo; }
    // Starts Prepare and returns at once.
    void Launch() override;
    engine::Sequence Prepare();
    void FinishGame(GameResult gameResult);

    // The system of the game being played, nullptr before the scene is there.
    MemoSystem* System() const { return memoSystem.Get(); }

    template <class V>
    void Visit(V& v) {
        v.Field("memoSceneName", memoSceneName);
    }

private:
    std::string memoSceneName;
    // Its scene may be unloaded by others before the game finishes.
    engine::Ref<MemoSystem> memoSystem;
    GameFinishedEvent onGameFinished;
};

}  // namespace app
