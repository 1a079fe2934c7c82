#include "engine/ui/ScrollMath.h"

#include <algorithm>

namespace engine {

float ScrollAxis::OffsetForVertical(float normalized) const {
    return (1 - std::clamp(normalized, 0.f, 1.f)) * Range();
}

float ScrollAxis::VerticalForOffset(float offset) const {
    // Content that fits the viewport cannot move; it reads as the top.
    if (Range() <= 0) return 1;
    return 1 - std::clamp(offset / Range(), 0.f, 1.f);
}

float ScrollAxis::OffsetForHorizontal(float normalized) const {
    return std::clamp(normalized, 0.f, 1.f) * Range();
}

float ScrollAxis::HorizontalForOffset(float offset) const {
    if (Range() <= 0) return 0;
    return std::clamp(offset / Range(), 0.f, 1.f);
}

}  // namespace engine
