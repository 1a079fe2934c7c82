#pragma once
// What the event system tells the components under the pointer. A component
// implements the interfaces of the events it wants; the event system finds
// the nearest one on the hit object or above it.

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    Vector2 screenPosition;  // window pixels
    Vector2 canvasPosition;  // canvas units of the hit object's canvas
    Vector2 canvasDelta;     // movement since the last event (drags)
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

// A press and a release over the same handler, with no drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    // Wheel steps; positive scrolls towards the start (up).
    virtual void OnScroll(float delta) = 0;
};

}  // namespace engine
