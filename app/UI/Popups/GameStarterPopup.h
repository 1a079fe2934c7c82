#pragma once
// GameStarterPopup: asks whether to start the game whose marker was found.
// Confirming raises OnGameStartRequired with the game of the last Setup and
// hides the popup; denying hides it and raises OnDenied.

#include "engine/core/Ref.h"
#include "app/Games/IGameStarter.h"
#include "app/UI/Popups/UIPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace app {

class GameStarterPopup final : public UIPopup, public IGameStarter {
public:
    engine::Event<common::GameType>& OnGameStartRequired() override { return gameStartRequired; }
    engine::Event<>& OnDenied() { return denied; }
    common::GameType PresentedGameType() const { return presentedGameType; }
    // A value outside the four games is remembered but refused for the
    // labels (logged), which stay as they were.
    void Setup(common::GameType gameType);

    template <class V>
    void Visit(V& v) {
        v.Field("confirmButton", confirmButton);
        v.Field("denyButton", denyButton);
        v.Field("titleText", titleText);
        v.Field("popupText", popupText);
    }

protected:
    void Start() override;

private:
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Button> denyButton;
    engine::Ref<engine::TextLabel> titleText;
    engine::Ref<engine::TextLabel> popupText;
    common::GameType presentedGameType = common::GameType::SimonSays;
    engine::Event<common::GameType> gameStartRequired;
    engine::Event<> denied;
};

}  // namespace app
