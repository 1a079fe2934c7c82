#pragma once
// The base of what the user operates (buttons, input fields): whether it
// may be used, and the colour of its target graphic in each state.

#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Selectable : public UiComponent, public IPointerDownHandler, public IPointerUpHandler {
public:
    Selectable() : UiComponent(UiKind::Selectable) {}
    // Tinted when the state or the colours change and while a tint fades; a
    // graphic assigned after the start shows its tint from the next change.
    Ref<Graphic> targetGraphic;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // Its own flag and every canvas group above it.
    bool IsInteractable() const { return interactable && groupsAllowInteraction; }

    const ColorBlock& Colors() const { return colors; }
    // Replaces the whole colour set; the new state colour shows at once.
    void SetColors(const ColorBlock& value);
    SelectionState State() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    // Set by the event system and the layout pass.
    void SetHovered(bool value) { hovered = value; }
    void SetSelected(bool value);
    void SetGroupsAllowInteraction(bool value) { groupsAllowInteraction = value; }
    bool Selected() const { return selected; }

protected:
    template <class V>
    void VisitSelectable(V& v) {
        v.Field("interactable", interactable);
        v.Field("targetGraphic", targetGraphic);
        v.Field("colors", colors);
    }

    void Start() override;
    void Update() override;
    virtual void OnDeselected() {}

private:
    void ApplyTint(bool instant);

    bool interactable = true;
    bool groupsAllowInteraction = true;
    bool pressed = false;
    bool hovered = false;
    bool selected = false;
    SelectionState shownState = SelectionState::Normal;
    ColorBlock colors;
    ColorTint tint;
};

}  // namespace engine
