#pragma once
// The frame's input, filled by the front end before the frame runs and read
// by anything during it. Positions are window pixels, y down.
//
//   touches            active touches with their phase this frame: a finger
//                      that went down shows Began in the frame it is first
//                      seen, even when it also lifted before that frame ran
//                      (it then shows Ended in the next frame)
//   mouse as touch     when on, the left button is also touch MouseFingerId
//   mousePosition      last known pointer position
//   mouse buttons      held now, pressed or released this frame
//   KeyDown(key)       pressed this frame (Android's back arrives as Escape)
//   typedText          UTF-8 typed this frame

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/geometry/Geometry.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
enum class MouseButton { Left = 0, Right = 1, Middle = 2 };
enum class Key { Escape, Backspace, Enter, Tab, Left, Right, Delete, Count };

struct Touch {
    std::int64_t fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
};

class Input {
public:
    static constexpr std::int64_t MouseFingerId = -1;

    const std::vector<Touch>& Touches() const { return touches; }
    int TouchCount() const { return static_cast<int>(touches.size()); }
    Vector2 MousePosition() const { return mousePosition; }
    bool MouseHeld(MouseButton b) const { return held[Index(b)]; }
    bool MousePressed(MouseButton b) const { return pressed[Index(b)]; }
    bool MouseReleased(MouseButton b) const { return released[Index(b)]; }
    // Wheel movement this frame; positive is away from the user (scroll up).
    float WheelDelta() const { return wheel; }
    bool KeyDown(Key key) const { return keysDown[static_cast<std::size_t>(key)]; }
    const std::string& TypedText() const { return typed; }

    // Front ends: forget this frame's one-shot events, keep what is held.
    void BeginFrame();
    void MoveMouse(Vector2 position);
    void PressMouse(MouseButton b);
    void ReleaseMouse(MouseButton b);
    void Scroll(float delta) { wheel += delta; }
    void PressKey(Key key) { keysDown[static_cast<std::size_t>(key)] = true; }
    void Type(std::string_view utf8) { typed.append(utf8); }
    // A touch with a new phase; ended and cancelled touches leave at the next frame.
    void SetTouch(const Touch& touch);
    // The left mouse button also acts as one touch (the desktop's way to play
    // touch games); off by default.
    void SetMouseAsTouch(bool on) { mouseAsTouch = on; }
    bool MouseAsTouch() const { return mouseAsTouch; }

private:
    static std::size_t Index(MouseButton b) { return static_cast<std::size_t>(b); }

    std::vector<Touch> touches;
    // Ends that arrived in the frame their touch began, shown in the next one.
    std::vector<Touch> deferredEnds;
    bool mouseAsTouch = false;
    Vector2 mousePosition;
    std::array<bool, 3> held{};
    std::array<bool, 3> pressed{};
    std::array<bool, 3> released{};
    float wheel = 0;
    std::array<bool, static_cast<std::size_t>(Key::Count)> keysDown{};
    std::string typed;
};

}  // namespace engine
