#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/ui/ScrollMath.h"

namespace engine {

void ScrollRect::Awake() {
    if (content) content->scrolledBy = this;
    SetNormalizedPosition(normalized);
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    normalized = {std::clamp(value.x, 0.F, 1.F), std::clamp(value.y, 0.F, 1.F)};
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {}

void ScrollRect::OnDrag(const PointerEvent& event) {
    MoveBy(event.canvasDelta);
}

void ScrollRect::OnScroll(float delta) {
    // The wheel moves the content as a downward drag would for positive steps.
    MoveBy({0, delta * scrollSensitivity});
}

void ScrollRect::MoveBy(Vector2 canvasDelta) {
    const ScrollAxis x{lastViewport.x, lastContent.x};
    const ScrollAxis y{lastViewport.y, lastContent.y};
    if (horizontal) normalized.x = x.HorizontalForOffset(x.OffsetForHorizontal(normalized.x) - canvasDelta.x);
    if (vertical) normalized.y = y.VerticalForOffset(y.OffsetForVertical(normalized.y) - canvasDelta.y);
}

void ScrollRect::PlaceContent(const Rect& viewportArea, RectLayout& contentLayout, const Rect& parentArea) {
    // The content's own size, before it is moved: resolve it where it rests.
    RectLayout resting = contentLayout;
    resting.anchoredPosition = {0, 0};
    const Rect rest = RectLayout::Resolve(resting, parentArea);
    lastViewport = {viewportArea.width, viewportArea.height};
    lastContent = {rest.width, rest.height};
    const ScrollAxis x{viewportArea.width, rest.width};
    const ScrollAxis y{viewportArea.height, rest.height};
    // Position 0/1 puts the content's left/top edge on the viewport's.
    const float left = viewportArea.x - x.OffsetForHorizontal(normalized.x);
    const float top = viewportArea.y - y.OffsetForVertical(normalized.y);
    contentLayout.anchoredPosition = {horizontal ? left - rest.x : contentLayout.anchoredPosition.x,
                                      vertical ? top - rest.y : contentLayout.anchoredPosition.y};
}

}  // namespace engine
