/*
 * Passes values from a running game to the widgets, skipping those not set. The games call the
 * update methods, and the clock and score go through the two helpers of the shared base.
 */
#include "app/UI/Panels/InGamePanels.h"

#include <sstream>

#include "app/Core/Constants.h"

namespace app {

void InGamePanel::ShowGameTime(float time) {
    if (timerImage) timerImage->SetFillAmount(time / Constants::GAME_TIME);
}

void InGamePanel::ShowScore(const std::string& score) {
    if (scoreText) scoreText->SetText(score);
}

void MemoPanel::UpdateScore(float points) {
    // The shortest form: whole values show without decimals.
    std::ostringstream text;
    // Stream output turns 2.0 into "2" and 2.5 into "2.5", where std::to_string would give
    // "2.000000".
    text << points;
    ShowScore(text.str());
}

void SimonSaysPanel::UpdateInstruction(const std::string& instruction) {
    if (instructionText) instructionText->SetText(instruction);
}

void PackagesPanel::UpdateLife(int life) {
    // A life of 2 lights the first two marks and clears the third; -1 or 5 becomes 3 and lights
    // them all.
    const int shown = life < 0 || life > 3 ? 3 : life;
    engine::SceneObject* const marks[] = {firstLife.Get(), secondLife.Get(), thirdLife.Get()};
    for (int i = 0; i < 3; ++i) {
        if (marks[i]) marks[i]->SetActive(i < shown);
    }
}

}  // namespace app
