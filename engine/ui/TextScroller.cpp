#include "engine/ui/TextScroller.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace engine {

void TextScroller::OnDrag(const PointerEvent& event) {
    // The text follows the finger: dragging up shows what lies below.
    if (auto* label = Object().GetComponent<TextLabel>()) label->ScrollBy(-event.canvasDelta.y);
}

void TextScroller::OnScroll(float delta) {
    // Positive wheel steps go towards the start, as in a scroll view.
    if (auto* label = Object().GetComponent<TextLabel>()) label->ScrollBy(-delta * scrollSensitivity);
}

}  // namespace engine
