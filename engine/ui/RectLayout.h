#pragma once
// Rectangle layout maths, in canvas units with y pointing down.
//
//   RectLayout::Resolve(layout, parent)  the child's rectangle inside its parent
//   CanvasFit::For(reference, window)    the uniform scale and letter-box offset
//                                        that fit the reference canvas in a window
//
// A child is placed by two anchors (fractions of the parent's rectangle), a
// size added to the anchors' span, a pivot (a fraction of its own rectangle)
// and the position of that pivot relative to the anchors' reference point.

#include "engine/geometry/Geometry.h"

namespace engine {

struct RectLayout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    // Stretches over the whole parent.
    static RectLayout Fill() { return {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}}; }

    static Rect Resolve(const RectLayout& layout, const Rect& parent);
};

struct CanvasFit {
    float scale = 1;
    Vector2 offset;  // where the canvas's top-left corner lands in the window

    static CanvasFit For(Vector2 referenceSize, Vector2 windowSize);
    Vector2 CanvasToScreen(Vector2 p) const { return offset + p * scale; }
    Vector2 ScreenToCanvas(Vector2 p) const;
    Rect CanvasToScreen(const Rect& r) const;
};

}  // namespace engine
