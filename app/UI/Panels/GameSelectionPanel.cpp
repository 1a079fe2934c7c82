/*
 * Binds each start button to its game type through one table, so a further game needs a row here
 * besides its field.
 */
#include "app/UI/Panels/GameSelectionPanel.h"

namespace app {

void GameSelectionPanel::Start() {
    const std::pair<engine::Button*, common::GameType> buttons[] = {
        {startMemoButton.Get(), common::GameType::Memo},
        {startQuizButton.Get(), common::GameType::Quiz},
        {startPackagesButton.Get(), common::GameType::Packages},
        {startSimonSaysButton.Get(), common::GameType::SimonSays},
    };
    for (const auto& [button, gameType] : buttons) {
        // The init-capture copies the type into the listener, which outlives the local table;
        // C++17 does not let a lambda capture a structured binding directly.
        if (button) button->AddListener(*this, [this, game = gameType] { playabilityStatusRequired.Raise(game); });
    }
}

}  // namespace app
