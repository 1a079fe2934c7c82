#pragma once
// The root of a UI tree, laid out over the UI system's reference canvas
// (portrait 1080 × 1920 unless the composer chose otherwise). Canvases draw
// by sorting order, then load order; higher ones are on top and take the
// pointer first.

#include "engine/ui/UiComponent.h"

namespace engine {

class Canvas final : public UiComponent {
public:
    Canvas() : UiComponent(UiKind::Canvas) {}

    int sortingOrder = 0;

    template <class V>
    void Visit(V& v) {
        v.Field("sortingOrder", sortingOrder);
    }
};

}  // namespace engine
