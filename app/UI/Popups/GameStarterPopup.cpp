/*
 * Setup remembers the game and fills the labels, and the confirm listener reads that remembered
 * game only when the button is pressed, so a click reports the latest Setup.
 */
#include "app/UI/Popups/GameStarterPopup.h"

#include <optional>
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
        // Hidden before the event is raised: the mediator's listener may offer a waiting game at
        // once, and a Disable coming after that would hide the new offer.
        denyButton->AddListener(*this, [this] {
            Disable();
            denied.Raise();
        });
    }
}

void GameStarterPopup::Setup(common::GameType gameType) {
    presentedGameType = gameType;
    const std::optional<std::string_view> found = UIUtils::GetGameName(gameType);
    if (!found) {
        engine::Log::Error("The game-start popup cannot show game type " +
                           std::to_string(static_cast<int>(gameType)));
        return;
    }
    const std::string_view name = *found;
    if (titleText) titleText->SetText(std::string(name));
    if (popupText) popupText->SetText(FillPattern(Constants::GAME_START_POPUP_TEXT, {name}));
}

}  // namespace app
