/*
 * At start, ties each assigned button to one game type from a small table, so a tap raises the
 * event with that type.
 */
#include "app/UI/Panels/TempGamesPanel.h"

namespace app {

void TempGamesPanel::Start() {
    const std::pair<engine::Button*, common::GameType> buttons[] = {
        {quizButton.Get(), common::GameType::Quiz},
        {memoButton.Get(), common::GameType::Memo},
        {simonSaysButton.Get(), common::GameType::SimonSays},
        {packagesButton.Get(), common::GameType::Packages},
    };
    for (const auto& [button, gameType] : buttons) {
        if (button == nullptr) continue;
        // The type is captured by value, since the table is local to Start and gone by the time a
        // tap comes.
        button->AddListener(*this, [this, game = gameType] { gameStartRequired.Raise(game); });
        button->AddListener(*this, [this] {
            if (menuUI) menuUI->SetActive(false);
        });
    }
}

void TempGamesPanel::ShowUI() {
    if (menuUI) menuUI->SetActive(true);
}

}  // namespace app
