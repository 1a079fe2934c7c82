#pragma once
// Lets the player move a label's text that is too tall for its rectangle
// even at its smallest size: drags and the wheel over the label scroll it.
// Sits on the label's own object, whose TextLabel must be a raycast target.

#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiComponent.h"

namespace engine {

class TextScroller final : public UiComponent, public IDragHandler, public IScrollHandler {
public:
    TextScroller() : UiComponent(UiKind::Scroll, Untimed<TextScroller>()) {}
    float scrollSensitivity = 60;  // canvas units per wheel step

    void OnBeginDrag(const PointerEvent&) override {}
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override {}
    void OnScroll(float delta) override;

    template <class V>
    void Visit(V& v) {
        v.Field("scrollSensitivity", scrollSensitivity);
    }
};

}  // namespace engine
