#pragma once
// A scroll view: moves its content inside its viewport, by dragging and by
// the wheel. The normalized position is (0, 1) at the left and top ends.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect final : public UiComponent, public IDragHandler, public IScrollHandler {
public:
    ScrollRect() : UiComponent(UiKind::Scroll, Untimed<ScrollRect>()) {}
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 60;  // canvas units per wheel step

    Vector2 NormalizedPosition() const { return normalized; }
    void SetNormalizedPosition(Vector2 value);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override {}
    void OnScroll(float delta) override;

    // The layout pass: places the content for the present position once the
    // viewport's rectangle is known.
    void PlaceContent(const Rect& viewportArea, RectLayout& contentLayout, const Rect& parentArea);

    template <class V>
    void Visit(V& v) {
        v.Field("content", content);
        v.Field("viewport", viewport);
        v.Field("horizontal", horizontal);
        v.Field("vertical", vertical);
        v.Field("scrollSensitivity", scrollSensitivity);
        v.Field("normalizedPosition", normalized);
    }

protected:
    void Awake() override;

private:
    void MoveBy(Vector2 canvasDelta);

    Vector2 normalized{0, 1};
    Vector2 lastViewport;
    Vector2 lastContent;
};

}  // namespace engine
