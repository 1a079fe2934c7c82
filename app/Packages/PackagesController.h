#pragma once
// PackagesController: Catch the package among the game services (the shared
// shape is GameController). The packages start falling as the game begins.

#include "app/Games/GameController.h"

namespace app {

class PackagesSystem;

class PackagesController final : public GameController<PackagesController, PackagesSystem, common::GameType::Packages> {
public:
    template <class V>
    void Visit(V& v) {
        v.Field("packagesSceneName", sceneName);
    }

    // The game's first move once its system holds the controller.
    engine::Sequence Begin(engine::Ref<PackagesSystem> system);
};

}  // namespace app
