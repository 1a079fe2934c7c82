/*
 * Turns anchor-based layouts into rectangles, and fits a reference canvas into a window with one
 * scale for both axes, centring it in the space left over.
 */
#include "engine/ui/RectLayout.h"

#include <algorithm>

namespace engine {

Rect RectLayout::Resolve(const RectLayout& l, const Rect& parent) {
    const Vector2 lo{parent.x + parent.width * l.anchorMin.x, parent.y + parent.height * l.anchorMin.y};
    const Vector2 hi{parent.x + parent.width * l.anchorMax.x, parent.y + parent.height * l.anchorMax.y};
    const Vector2 size{hi.x - lo.x + l.sizeDelta.x, hi.y - lo.y + l.sizeDelta.y};
    // With the default layout in a 200 by 100 parent at the origin, lo, hi and this point are all
    // (100, 50), the size is 100 by 100 and the result starts at (50, 0).
    const Vector2 reference{lo.x + (hi.x - lo.x) * l.pivot.x, lo.y + (hi.y - lo.y) * l.pivot.y};
    const Vector2 pivotAt = reference + l.anchoredPosition;
    return {pivotAt.x - size.x * l.pivot.x, pivotAt.y - size.y * l.pivot.y, size.x, size.y};
}

CanvasFit CanvasFit::For(Vector2 reference, Vector2 window) {
    // Keeps scale above zero, since ScreenToCanvas divides by it.
    if (reference.x <= 0 || reference.y <= 0 || window.x <= 0 || window.y <= 0) return {};
    const float scale = std::min(window.x / reference.x, window.y / reference.y);
    return {scale, {(window.x - reference.x * scale) / 2, (window.y - reference.y * scale) / 2}};
}

Vector2 CanvasFit::ScreenToCanvas(Vector2 p) const {
    return {(p.x - offset.x) / scale, (p.y - offset.y) / scale};
}

Rect CanvasFit::CanvasToScreen(const Rect& r) const {
    const Vector2 min = CanvasToScreen(r.Min());
    return {min.x, min.y, r.width * scale, r.height * scale};
}

}  // namespace engine
