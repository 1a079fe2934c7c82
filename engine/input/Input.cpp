#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::BeginFrame() {
    pressed = {};
    released = {};
    wheel = 0;
    keysDown = {};
    typed.clear();
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches) t.phase = TouchPhase::Stationary;
}

void Input::PressMouse(MouseButton b) {
    held[Index(b)] = true;
    pressed[Index(b)] = true;
}

void Input::ReleaseMouse(MouseButton b) {
    held[Index(b)] = false;
    released[Index(b)] = true;
}

void Input::SetTouch(const Touch& touch) {
    auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == touch.fingerId; });
    if (it == touches.end()) {
        touches.push_back(touch);
    } else {
        // A touch that began this frame keeps Began even if it already moved.
        const bool began = it->phase == TouchPhase::Began && touch.phase == TouchPhase::Moved;
        *it = touch;
        if (began) it->phase = TouchPhase::Began;
    }
}

}  // namespace engine
