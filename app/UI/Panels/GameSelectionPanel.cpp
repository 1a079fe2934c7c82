#include "app/UI/Panels/GameSelectionPanel.h"

namespace app {

void GameSelectionPanel::Start() {
    const std::pair<engine::Button*, common::GameType> buttons[] = {
        {startMemoButton, common::GameType::Memo},
        {startQuizButton, common::GameType::Quiz},
        {startPackagesButton, common::GameType::Packages},
        {startSimonSaysButton, common::GameType::SimonSays},
    };
    for (const auto& [button, gameType] : buttons) {
        if (button) button->AddListener(*this, [this, game = gameType] { playabilityStatusRequired.Raise(game); });
    }
}

}  // namespace app
