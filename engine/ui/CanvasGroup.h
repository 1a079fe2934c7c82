#pragma once
// Alpha, interactivity and pointer blocking for an object and everything
// below it. Alphas multiply down the tree; a group that is not interactable
// or does not block rays makes its whole subtree so.

#include "engine/ui/UiComponent.h"

namespace engine {

class CanvasGroup final : public UiComponent {
public:
    CanvasGroup() : UiComponent(UiKind::Group, Untimed<CanvasGroup>()) {}
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    template <class V>
    void Visit(V& v) {
        v.Field("alpha", alpha);
        v.Field("interactable", interactable);
        v.Field("blocksRaycasts", blocksRaycasts);
    }
};

// Clips the drawing and the pointer hits of everything below the object to
// its rectangle (a scroll view's viewport).
class RectMask final : public UiComponent {
public:
    RectMask() : UiComponent(UiKind::Mask, Untimed<RectMask>()) {}
    template <class V>
    void Visit(V&) {}
};

}  // namespace engine
