#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    // A listener may remove all listeners, replacing the event while it is raised.
    Event<>& raised = *onClick;
    raised.Raise();
}

}  // namespace engine
