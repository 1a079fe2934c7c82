#pragma once
// The root of a UI tree, laid out over the UI system's reference canvas
// (portrait 1080 × 1920 unless the composer chose otherwise).
//
// A canvas with no `camera` is drawn over everything; one with a camera is
// drawn in that camera's pass, after the camera's world objects, and not at
// all while the camera does not draw; once that camera is destroyed the
// canvas is drawn over everything. Canvases of cameras come first, by the
// camera's depth; the canvases over everything follow. Within each, by
// sorting order, then load order. Later ones are on top and take the pointer
// first.
//
// A canvas inside another is part of its tree, unless it sets
// `overrideSorting`: then its subtree is drawn and hit by its own sorting
// order among all canvases of its root's pass (of its own camera's pass when
// it names one), while it still inherits its ancestors' rectangle, clip,
// alpha, interactivity and pointer blocking. That lets a popup layer that
// must stay inside a reference group lie above another scene's canvas, and a
// backdrop that must stay there lie beneath another scene's world.

#include "engine/core/Ref.h"
#include "engine/ui/UiComponent.h"

namespace engine {

// What a canvas needs of the camera that draws it.
class ICanvasCamera {
public:
    virtual ~ICanvasCamera() = default;
    virtual float DrawingDepth() const = 0;
    virtual bool Drawing() const = 0;
};

class Canvas final : public UiComponent {
public:
    Canvas() : UiComponent(UiKind::Canvas, Untimed<Canvas>()) {}

    int sortingOrder = 0;
    bool overrideSorting = false;
    Ref<ICanvasCamera> camera;

    template <class V>
    void Visit(V& v) {
        v.Field("sortingOrder", sortingOrder);
        v.Field("overrideSorting", overrideSorting);
        v.Field("camera", camera);
    }
};

}  // namespace engine
