#pragma once
// GameCancelPopup: asks whether to abandon the current game. Confirming
// raises OnGameCanceled and leaves the popup shown (whoever ends the game
// hides it); denying only hides it. CancelGame ends the game the same way
// without asking, for a flow that leaves the game's screen.

#include "engine/core/Ref.h"
#include "app/Games/ICancelGame.h"
#include "app/UI/Popups/UIPopup.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

namespace app {

class GameCancelPopup final : public UIPopup, public ICancelGame {
public:
    engine::Event<>& OnGameCanceled() override { return gameCanceled; }
    void CancelGame() { gameCanceled.Raise(); }

    template <class V>
    void Visit(V& v) {
        v.Field("confirmButton", confirmButton);
        v.Field("denyButton", denyButton);
    }

protected:
    void Start() override;

private:
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Button> denyButton;
    engine::Event<> gameCanceled;
};

}  // namespace app
