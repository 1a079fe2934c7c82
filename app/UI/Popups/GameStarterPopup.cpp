#include "app/UI/Popups/GameStarterPopup.h"

#include <stdexcept>
#include <string>

#include "app/Core/Constants.h"
#include "app/UI/Elements/TextPattern.h"
#include "app/UI/Utils/UIUtils.h"
#include "engine/core/Log.h"

namespace app {

void GameStarterPopup::Start() {
    if (confirmButton) {
        confirmButton->AddListener(*this, [this] {
            gameStartRequired.Raise(presentedGameType);
            Disable();
        });
    }
    if (denyButton) {
        denyButton->AddListener(*this, [this] {
            Disable();
            denied.Raise();
        });
    }
}

void GameStarterPopup::Setup(common::GameType gameType) {
    presentedGameType = gameType;
    std::string_view name;
    try {
        name = UIUtils::GetGameName(gameType);
    } catch (const std::out_of_range&) {
        engine::Log::Error("The game-start popup cannot show game type " +
                           std::to_string(static_cast<int>(gameType)));
        return;
    }
    if (titleText) titleText->SetText(std::string(name));
    if (popupText) popupText->SetText(FillPattern(Constants::GAME_START_POPUP_TEXT, {name}));
}

}  // namespace app
