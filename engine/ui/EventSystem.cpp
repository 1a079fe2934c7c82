/*
 * Turns one sample of input into calls on UI components. Route reads the pointer, hit-tests it,
 * then handles hover, press, drag, release, wheel and text in that order. Press looks up the
 * handlers once and keeps them until Release, so a drag stays with its handler even after the
 * pointer leaves it. The selection outlives the press and decides where typed text goes.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>

#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// The nearest component of kind T on the object or above it.
template <class T>
Component* Nearest(SceneObject* object) {
    for (; object; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            // A disabled component is passed over and the search goes on upwards. The result stays
            // a Component*, so it can be kept in a Ref<Component> and compared by identity.
            if (dynamic_cast<T*>(component.get()) && component->Enabled()) return component.get();
        }
    }
    return nullptr;
}

template <class T>
T* As(const Ref<Component>& handle) {
    // The cast of a null pointer is null, so one check by the caller covers both an empty handle
    // and a component of another kind.
    return dynamic_cast<T*>(handle.Get());
}

}  // namespace

EventSystem::Pointer EventSystem::ReadPointer(const Input& input) {
    Pointer pointer;
    if (input.TouchCount() > 0) {
        const Touch& touch = input.Touches().front();
        pointer.screen = touch.position;
        pointer.down = touch.phase == TouchPhase::Began;
        pointer.up = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // The ending touch is up but not held; Route accepts either, so its last movement still
        // counts.
        pointer.held = !pointer.up;
        return pointer;
    }
    pointer.screen = input.MousePosition();
    pointer.down = input.MousePressed(MouseButton::Left);
    pointer.up = input.MouseReleased(MouseButton::Left);
    pointer.held = input.MouseHeld(MouseButton::Left);
    return pointer;
}

void EventSystem::Route(const UiTree& tree, const Input& input, const CanvasFit& fit) {
    const Pointer pointer = ReadPointer(input);
    const Vector2 canvasPoint = fit.ScreenToCanvas(pointer.screen);
    const UiNode* hit = tree.HitTest(canvasPoint);
    // While a touch exists this passes false, which clears any hover the mouse left behind.
    Hover(hit, input.TouchCount() == 0);

    if (pointer.down) Press(hit, canvasPoint, pointer.screen);
    if (pressing && (pointer.held || pointer.up)) {
        const Vector2 delta = canvasPoint - lastCanvas;
        const Vector2 moved = canvasPoint - pressCanvas;
        // Measured from the press point, not the last position, so slow movement adds up. A move
        // of (6, 8) is exactly 10 and starts nothing; (8, 8), about 11.3, does.
        if (!dragging && dragged && std::hypot(moved.x, moved.y) > DragThreshold) {
            dragging = true;
            if (auto* handler = As<IDragHandler>(dragged)) handler->OnBeginDrag({pointer.screen, canvasPoint, moved});
        } else if (dragging && (delta.x != 0 || delta.y != 0)) {
            if (auto* handler = As<IDragHandler>(dragged)) handler->OnDrag({pointer.screen, canvasPoint, delta});
        }
        lastCanvas = canvasPoint;
    }
    // Runs after the movement step, so crossing the threshold in the releasing call already makes
    // it a drag and not a click.
    if (pointer.up && pressing) Release(hit, canvasPoint, pointer.screen);

    if (input.WheelDelta() != 0 && hit) {
        if (auto* handler = dynamic_cast<IScrollHandler*>(Nearest<IScrollHandler>(hit->object))) {
            handler->OnScroll(input.WheelDelta());
        }
    }
    RouteText(input);
}

void EventSystem::Press(const UiNode* hit, Vector2 canvasPoint, Vector2 screen) {
    pressing = true;
    dragging = false;
    // Equal start points make the first delta zero.
    pressCanvas = lastCanvas = canvasPoint;
    SceneObject* object = hit ? hit->object : nullptr;
    pressed = Nearest<IPointerDownHandler>(object);
    clickable = Nearest<IPointerClickHandler>(object);
    dragged = Nearest<IDragHandler>(object);
    auto* selectable = dynamic_cast<Selectable*>(Nearest<Selectable>(object));
    // Pressing empty space or a selectable that is not interactable clears the selection.
    Select(selectable && selectable->IsInteractable() ? selectable : nullptr);
    if (auto* handler = As<IPointerDownHandler>(pressed)) handler->OnPointerDown({screen, canvasPoint, {}});
}

void EventSystem::Release(const UiNode* hit, Vector2 canvasPoint, Vector2 screen) {
    pressing = false;
    const PointerEvent event{screen, canvasPoint, {}};
    if (auto* handler = As<IPointerUpHandler>(pressed)) handler->OnPointerUp(event);
    if (dragging) {
        if (auto* handler = As<IDragHandler>(dragged)) handler->OnEndDrag(event);
    } else if (Component* target = clickable.Get()) {
        // Handlers are compared, not hit objects: pressing a button's label and releasing on its
        // icon still clicks.
        if (hit && Nearest<IPointerClickHandler>(hit->object) == target) {
            if (auto* handler = dynamic_cast<IPointerClickHandler*>(target)) handler->OnPointerClick(event);
        }
    }
    dragging = false;
    pressed = clickable = dragged = {};
}

void EventSystem::Hover(const UiNode* hit, bool mouse) {
    auto* now = mouse && hit ? dynamic_cast<Selectable*>(Nearest<Selectable>(hit->object)) : nullptr;
    auto* before = As<Selectable>(hovered);
    if (now == before) return;
    if (before) before->SetHovered(false);
    if (now) now->SetHovered(true);
    hovered = now;
}

Selectable* EventSystem::Selected() const {
    return As<Selectable>(selected);
}

void EventSystem::Select(Selectable* selectable) {
    Selectable* before = Selected();
    if (before == selectable) return;
    // Stored before the notifications, so code run by OnDeselected already sees the new selection.
    selected = selectable;
    if (before) before->SetSelected(false);
    if (selectable) selectable->SetSelected(true);
}

void EventSystem::RouteText(const Input& input) {
    auto* field = dynamic_cast<InputField*>(Selected());
    if (!field || !field->IsInteractable()) return;
    if (input.KeyDown(Key::Backspace)) field->Backspace();
    if (!input.TypedText().empty()) field->Type(input.TypedText());
    // Comes last, so text typed in the same call reaches the field before it loses the selection.
    if (input.KeyDown(Key::Enter)) Select(nullptr);
}

}  // namespace engine
