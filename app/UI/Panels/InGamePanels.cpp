/*
 * Puts a running game's clock, score, instruction and lives on screen. Lives carry state between
 * calls: an update compares the new count with the last one and touches only marks that differ. A
 * lost mark blinks in a sequence that outlives the call, and a per-mark change count tells it when
 * to stop.
 */
#include "app/UI/Panels/InGamePanels.h"

#include <sstream>

#include "app/Core/Constants.h"
#include "engine/ui/Tweens.h"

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
    // Default stream formatting keeps six significant digits, so 2.5F shows as "2.5" and 12.0F as
    // "12".
    text << points;
    ShowScore(text.str());
}

void SimonSaysPanel::UpdateInstruction(const std::string& instruction) {
    if (instructionText) instructionText->SetText(instruction);
}

void PackagesPanel::UpdateLife(int life) {
    const int shown = life < 0 || life > 3 ? 3 : life;
    engine::SceneObject* const marks[] = {firstLife.Get(), secondLife.Get(), thirdLife.Get()};
    for (int i = 0; i < 3; ++i) {
        const bool wasShown = i < shownMarks;
        const bool isShown = i < shown;
        if (wasShown == isShown) continue;
        // Raised before a blink starts, so an older one finds its number outdated. Going 3, 2, 3
        // gives the third mark counts 1 and 2, and blink 1 ends without hiding it.
        ++markChanges[i];
        if (marks[i] == nullptr) continue;
        if (auto* image = marks[i]->GetComponent<engine::Image>()) image->color.a = 1;
        // With the panel inactive, a lost mark is hidden at once, without a blink.
        if (isShown || !Object().ActiveInHierarchy()) {
            marks[i]->SetActive(isShown);
        } else {
            StartSequence(Blink(i, markChanges[i]));
        }
    }
    shownMarks = shown;
}

engine::Sequence PackagesPanel::Blink(int mark, int blinkNumber) {
    constexpr float Step = 0.12F;
    engine::SceneObject* const marks[] = {firstLife.Get(), secondLife.Get(), thirdLife.Get()};
    engine::Ref<engine::SceneObject> object = marks[mark];
    engine::Ref<engine::Image> image = object ? object->GetComponent<engine::Image>() : nullptr;
    for (const float alpha : {0.F, 1.F, 0.F}) {
        if (!image || markChanges[mark] != blinkNumber) co_return;
        co_await engine::FadeColorAlpha(*image, alpha, Step, engine::Ease::Linear);
    }
    // The loop checks only before each fade, so a change during the last one is caught here.
    if (!object || markChanges[mark] != blinkNumber) co_return;
    object->SetActive(false);
    if (image) image->color.a = 1;
}

}  // namespace app
