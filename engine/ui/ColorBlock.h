#pragma once
// The colours a button shows in each of its states, applied whole: the
// state's colour times the multiplier, reached over the fade duration.

#include "common/EnumNames.h"
#include "engine/ui/Color.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// The members by name, for scene files and messages.
constexpr auto EnumNames(SelectionState) {
    return common::NameList<SelectionState>({{SelectionState::Normal, "Normal"},
                                             {SelectionState::Highlighted, "Highlighted"},
                                             {SelectionState::Pressed, "Pressed"},
                                             {SelectionState::Selected, "Selected"},
                                             {SelectionState::Disabled, "Disabled"}});
}

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    Color For(SelectionState state) const;

    template <class V>
    void Visit(V& v) {
        v.Field("normalColor", normalColor);
        v.Field("highlightedColor", highlightedColor);
        v.Field("pressedColor", pressedColor);
        v.Field("selectedColor", selectedColor);
        v.Field("disabledColor", disabledColor);
        v.Field("colorMultiplier", colorMultiplier);
        v.Field("fadeDuration", fadeDuration);
    }
};

// A button's state from what the pointer does and whether it may be used;
// disabled wins, then pressed, then highlighted (hovered), then selected.
SelectionState StateOf(bool interactable, bool pressed, bool hovered, bool selected);

// Moves a shown tint towards its target at the pace of the fade duration.
class ColorTint {
public:
    // Sets the target; with `instant` (or a zero duration) it is reached now.
    void SetTarget(Color target, float duration, bool instant);
    void Advance(float unscaledDelta);
    Color Current() const { return current; }
    // Whether the shown tint has reached its target.
    bool Settled() const { return current == target; }

private:
    Color start;
    Color target;
    Color current;
    float duration = 0;
    float elapsed = 0;
};

}  // namespace engine
