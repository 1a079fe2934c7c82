/*
 * Drives a panel's visibility through one CanvasGroup, which Awake looks up and both sequences
 * then use, so neither may run before Awake.
 */
#include "app/UI/Panels/UIPanel.h"

#include <cassert>

#include "engine/core/SceneObject.h"
#include "engine/ui/Tweens.h"

namespace app {

void UIPanel::Awake() {
    canvasGroup = Object().GetComponent<engine::CanvasGroup>();
    assert(canvasGroup && "A panel needs a CanvasGroup on its own object: add one in the scene file");
    canvasGroup->alpha = 0;
    canvasGroup->interactable = false;
    canvasGroup->blocksRaycasts = false;
}

engine::Sequence UIPanel::ShowPanel() {
    canvasGroup->alpha = 0;
    canvasGroup->interactable = true;
    canvasGroup->blocksRaycasts = true;
    co_await engine::FadeAlpha(*canvasGroup, 1, FadeDuration);
}

engine::Sequence UIPanel::HidePanel() {
    // Meant for a shown panel: the alpha is first set to 1, so a hidden one would appear at once
    // and then fade out.
    canvasGroup->alpha = 1;
    canvasGroup->interactable = false;
    canvasGroup->blocksRaycasts = false;
    co_await engine::FadeAlpha(*canvasGroup, 0, FadeDuration);
}

}  // namespace app
