/*
 * Picks the colour for a widget state and fades the shown tint towards it. SetTarget starts a
 * fade, and Advance moves it on by the time passed.
 */
#include "engine/ui/ColorBlock.h"

#include <algorithm>

namespace engine {

Color ColorBlock::For(SelectionState state) const {
    Color base = normalColor;
    switch (state) {
        case SelectionState::Normal: base = normalColor; break;
        case SelectionState::Highlighted: base = highlightedColor; break;
        case SelectionState::Pressed: base = pressedColor; break;
        case SelectionState::Selected: base = selectedColor; break;
        case SelectionState::Disabled: base = disabledColor; break;
    }
    // The multiplier also scales alpha: 2 turns 0.78 into 1.56, held at 1, and alpha 0.5 into 1.
    return Clamped(base * colorMultiplier);
}

SelectionState StateOf(bool interactable, bool pressed, bool hovered, bool selected) {
    if (!interactable) return SelectionState::Disabled;
    if (pressed) return SelectionState::Pressed;
    if (hovered) return SelectionState::Highlighted;
    if (selected) return SelectionState::Selected;
    return SelectionState::Normal;
}

void ColorTint::SetTarget(Color newTarget, float newDuration, bool instant) {
    // Repeating the current target must not restart a running fade.
    if (newTarget == target && !instant) return;
    // Starting from the shown colour avoids a jump when a fade is interrupted.
    start = current;
    target = newTarget;
    duration = newDuration;
    elapsed = 0;
    if (instant || duration <= 0) current = target;
}

void ColorTint::Advance(float unscaledDelta) {
    // Also guards the division below: a duration of zero or less has already made current equal to
    // target.
    if (current == target) return;
    elapsed += unscaledDelta;
    current = Lerp(start, target, std::min(1.f, elapsed / duration));
}

}  // namespace engine
