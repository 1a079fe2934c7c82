#pragma once
// Where a scroll view's content sits for a normalized position, and back, on
// one axis. Vertically 1 is the top and 0 the bottom; horizontally 0 is the
// left end. The offset is how far the content has moved from its start.

namespace engine {

struct ScrollAxis {
    float viewport = 0;  // visible length
    float content = 0;   // content length

    float Range() const { return content > viewport ? content - viewport : 0; }
    // The content's offset (how far it is moved towards the start, ≥ 0) for a
    // vertical normalized position (1 = top).
    float OffsetForVertical(float normalized) const;
    float VerticalForOffset(float offset) const;
    // Horizontal: 0 = left end.
    float OffsetForHorizontal(float normalized) const;
    float HorizontalForOffset(float offset) const;
};

}  // namespace engine
