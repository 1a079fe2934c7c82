/*
 * Switches opacity, input and raycast blocking together on one CanvasGroup. Awake finds that
 * group, so Enable and Disable may be called only after it.
 */
#include "app/UI/Popups/UIPopup.h"

#include <cassert>

#include "engine/core/SceneObject.h"

namespace app {

void UIPopup::Awake() {
    canvasGroup = Object().GetComponent<engine::CanvasGroup>();
    assert(canvasGroup && "A popup needs a CanvasGroup on its own object: add one in the scene file");
    Disable();
}

void UIPopup::Enable() { SetShown(true); }

void UIPopup::Disable() { SetShown(false); }

void UIPopup::SetShown(bool shown) {
    canvasGroup->alpha = shown ? 1.0F : 0.0F;
    canvasGroup->interactable = shown;
    canvasGroup->blocksRaycasts = shown;
}

}  // namespace app
