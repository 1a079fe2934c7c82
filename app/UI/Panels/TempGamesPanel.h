#pragma once
// TempGamesPanel: a direct-start menu (not a panel) that starts a game with
// no playability check. A choice raises OnGameStartRequired and then hides
// the menu until ShowUI brings it back.

#include "engine/core/Ref.h"
#include "app/Games/IGameStarter.h"
#include "common/GameType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace app {

class TempGamesPanel final : public engine::Component, public IGameStarter {
public:
    engine::Event<common::GameType>& OnGameStartRequired() override { return gameStartRequired; }
    void ShowUI();

    template <class V>
    void Visit(V& v) {
        v.Field("quizButton", quizButton);
        v.Field("memoButton", memoButton);
        v.Field("simonSaysButton", simonSaysButton);
        v.Field("packagesButton", packagesButton);
        v.Field("menuUI", menuUI);
    }

protected:
    void Start() override;

private:
    engine::Ref<engine::Button> quizButton;
    engine::Ref<engine::Button> memoButton;
    engine::Ref<engine::Button> simonSaysButton;
    engine::Ref<engine::Button> packagesButton;
    engine::Ref<engine::SceneObject> menuUI;
    engine::Event<common::GameType> gameStartRequired;
};

}  // namespace app
