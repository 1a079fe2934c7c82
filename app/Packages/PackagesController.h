#pragma once
// PackagesController: Catch the package among the game services. Launch()
// loads the packages scene additively, initializes its PackagesSystem and
// starts the game at once; when the system finishes, the result is raised
// and the scene unloaded. Each launch plays a fresh copy of the scene.

#include <string>

#include "app/Games/IGame.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace app {

class PackagesSystem;

class PackagesController final : public engine::Component, public IGame {
public:
    GameFinishedView& OnGameFinished() override { return onGameFinished; }
    common::GameType Type() const override { return common::GameType::Packages; }
    // Starts Prepare and returns at once.
    void Launch() override;
    engine::Sequence Prepare();
    void FinishGame(GameResult gameResult);

    // The system of the game being played, nullptr when there is none.
    PackagesSystem* System() const { return packagesSystem.Get(); }

    template <class V>
    void Visit(V& v) {
        v.Field("packagesSceneName", packagesSceneName);
    }

private:
    std::string packagesSceneName;
    // Its scene may be unloaded by others before the game finishes.
    engine::Ref<PackagesSystem> packagesSystem;
    GameFinishedEvent onGameFinished;
};

}  // namespace app
