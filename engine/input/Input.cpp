/*
 * Turns front-end events into the state one frame reads. BeginFrame clears the last frame's
 * one-shot events, so it must run before the new frame's events are fed in. Mouse events can also
 * pass through SetTouch, which keeps one entry per finger and postpones an end that would hide its
 * beginning.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {
namespace {

bool Finished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

void Input::BeginFrame() {
    pressed = {};
    released = {};
    wheel = 0;
    keysDown = {};
    typed.clear();
    std::erase_if(touches, [](const Touch& t) { return Finished(t.phase); });
    for (Touch& t : touches) t.phase = TouchPhase::Stationary;
    // Replayed after the phases became Stationary; a touch still in Began would make SetTouch
    // defer the end again. Down and up in frame 1 thus shows Began in frame 1, Ended in frame 2,
    // and is gone in frame 3.
    for (const Touch& end : deferredEnds) SetTouch(end);
    deferredEnds.clear();
}

void Input::MoveMouse(Vector2 position) {
    mousePosition = position;
    if (mouseAsTouch && held[Index(MouseButton::Left)]) SetTouch({MouseFingerId, TouchPhase::Moved, position});
}

void Input::PressMouse(MouseButton b) {
    held[Index(b)] = true;
    pressed[Index(b)] = true;
    if (mouseAsTouch && b == MouseButton::Left) SetTouch({MouseFingerId, TouchPhase::Began, mousePosition});
}

void Input::ReleaseMouse(MouseButton b) {
    const bool wasHeld = held[Index(b)];
    held[Index(b)] = false;
    released[Index(b)] = true;
    // Without wasHeld, a release with no press would reach SetTouch as an unknown finger and
    // create a touch.
    if (mouseAsTouch && b == MouseButton::Left && wasHeld) SetTouch({MouseFingerId, TouchPhase::Ended, mousePosition});
}

void Input::SetTouch(const Touch& touch) {
    auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == touch.fingerId; });
    if (it == touches.end()) {
        touches.push_back(touch);
        // A finger first seen already lifting went down unseen: it began now.
        if (Finished(touch.phase)) {
            touches.back().phase = TouchPhase::Began;
            deferredEnds.push_back(touch);
        }
        return;
    }
    if (it->phase == TouchPhase::Began) {
        // A touch that began this frame keeps Began, whatever follows in it.
        it->position = touch.position;
        if (Finished(touch.phase)) deferredEnds.push_back(touch);
        return;
    }
    *it = touch;
}

}  // namespace engine
