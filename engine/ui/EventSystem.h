#pragma once
// Routes the pointer, the wheel and typed text to the UI of the last layout.
//
// The pointer is the first touch when there is one, else the mouse's left
// button. A press goes to the nearest pointer handler on or above the
// topmost hit object and selects the nearest selectable there (or clears the
// selection). Moving further than DragThreshold while pressed starts a drag
// if a drag handler is there, and a drag is never a click. A release over
// the same click handler that was pressed is a click. Typed text, Backspace
// and Enter go to the selected input field.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiTree.h"

namespace engine {

class Selectable;

class EventSystem {
public:
    static constexpr float DragThreshold = 10;  // canvas units

    void Route(const UiTree& tree, const Input& input, const CanvasFit& fit);

    // The selected (focused) selectable, or nullptr.
    Selectable* Selected() const;
    void Select(Selectable* selectable);

private:
    struct Pointer {
        bool down = false;
        bool up = false;
        bool held = false;
        Vector2 screen;
    };
    static Pointer ReadPointer(const Input& input);
    void Press(const UiNode* hit, Vector2 canvasPoint, Vector2 screen);
    void Release(const UiNode* hit, Vector2 canvasPoint, Vector2 screen);
    void Hover(const UiNode* hit, bool mouse);
    void RouteText(const Input& input);

    Ref<Component> pressed;    // the down/up handler
    Ref<Component> clickable;  // the click handler pressed
    Ref<Component> dragged;    // the drag handler that may take the press
    Ref<Component> selected;
    Ref<Component> hovered;
    bool dragging = false;
    bool pressing = false;
    Vector2 pressCanvas;
    Vector2 lastCanvas;
};

}  // namespace engine
