#include "engine/ui/Selectable.h"

namespace engine {

void Selectable::SetColors(const ColorBlock& value) {
    colors = value;
    ApplyTint(true);
}

SelectionState Selectable::State() const {
    return StateOf(IsInteractable(), pressed, hovered, selected);
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (IsInteractable()) pressed = true;
}

void Selectable::OnPointerUp(const PointerEvent&) {
    // Clears even when not interactable, so disabling during a press cannot leave it pressed.
    pressed = false;
}

void Selectable::SetSelected(bool value) {
    if (selected == value) return;
    selected = value;
    if (!value) OnDeselected();
}

void Selectable::Start() {
    ApplyTint(true);
}

void Selectable::Update() {
    // Most of what the user could operate sits still; a settled tint whose
    // state has not changed has nothing to redo.
    if (State() == shownState && tint.Settled()) return;
    ApplyTint(false);
}

void Selectable::ApplyTint(bool instant) {
    shownState = State();
    tint.SetTarget(colors.For(shownState), colors.fadeDuration, instant);
    if (!instant) tint.Advance(Time().unscaledDeltaTime);
    if (targetGraphic) targetGraphic->SetTint(tint.Current());
}

}  // namespace engine
