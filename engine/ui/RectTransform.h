#pragma once
// The rectangle of a UI object relative to its parent's (see RectLayout).
// The UI system resolves it every frame; Area() is the result in canvas units.

#include "engine/core/Ref.h"
#include "engine/ui/UiComponent.h"
#include "engine/geometry/Geometry.h"
#include "engine/ui/RectLayout.h"

namespace engine {

class ScrollRect;

class RectTransform final : public UiComponent {
public:
    RectTransform() : UiComponent(UiKind::Rect, Untimed<RectTransform>()) {}
    RectLayout layout;

    // Canvas units, y down; valid after the UI system's layout pass.
    const Rect& Area() const { return area; }

    template <class V>
    void Visit(V& v) {
        v.Field("anchorMin", layout.anchorMin);
        v.Field("anchorMax", layout.anchorMax);
        v.Field("anchoredPosition", layout.anchoredPosition);
        v.Field("sizeDelta", layout.sizeDelta);
        v.Field("pivot", layout.pivot);
    }

private:
    friend class UiTree;
    friend class ScrollRect;
    Rect area;
    // The scroll view that moves this rectangle as its content, if any.
    Ref<ScrollRect> scrolledBy;
};

}  // namespace engine
