/*
 * Turns SDL's events into UI input and the UI's draw lists into pictures in the window. Frames
 * come in two ways: the window's own loop pumps, steps and presents, while frames stepped
 * elsewhere are reported to it and presented when due. Both ways end in the same present step,
 * which describes the UI into one list, compares it with the list last shown and skips the drawing
 * when nothing differs. Opening takes SDL's video system, window and renderer in that order, and
 * the destructor gives them back in reverse.
 */
#include "engine/front/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// Keys outside this table give nothing and are dropped by the event loop; typed characters reach
// the UI as text events instead.
std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_DELETE: return Key::Delete;
        default: return std::nullopt;
    }
}

std::optional<MouseButton> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

}  // namespace

// An unset variable and an empty one both count as no display. Nothing is contacted here, so Open
// can still fail after a true result.
bool SdlWindow::DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// The destructor runs only for a finished object, so each failure here undoes the earlier steps
// itself before returning null.
std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height, const TtfFont& font) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Cannot start the video system: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
        // The window surface path skips a texture upload per frame.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // The hint has to be set before this call, since SDL reads it when it sets up the window's
        // surface.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error(std::string("Cannot draw into the window: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_StartTextInput();
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, font));
}

SdlWindow::SdlWindow(SDL_Window* w, SDL_Renderer* r, const TtfFont& font)
    : window(w), renderer(r), drawer(std::make_unique<SdlRenderer>(*r, font)) {}

SdlWindow::~SdlWindow() {
    // Members are destroyed after this body, so the drawer is dropped by hand: its textures belong
    // to the renderer and must go while that still exists.
    drawer.reset();
    SDL_StopTextInput();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlWindow::RendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

// Scales by output pixels per window point: in a window 400 points wide with 800 pixels of output,
// x = 100 gives 100 * 800 / 400 = 200. The max keeps a zero-sized window from dividing by zero.
Vector2 SdlWindow::ToPixels(int x, int y) const {
    // Mouse positions come in window points; the canvas is drawn in pixels.
    int pointsW = 1;
    int pointsH = 1;
    int pixelsW = 1;
    int pixelsH = 1;
    SDL_GetWindowSize(window, &pointsW, &pointsH);
    SDL_GetRendererOutputSize(renderer, &pixelsW, &pixelsH);
    return {static_cast<float>(x) * static_cast<float>(pixelsW) / static_cast<float>(std::max(pointsW, 1)),
            static_cast<float>(y) * static_cast<float>(pixelsH) / static_cast<float>(std::max(pointsH, 1))};
}

// A quit returns at once, leaving later events queued and the UI's screen size as it was.
bool SdlWindow::PumpEvents(UiSystem& ui) {
    Input& input = ui.Input();
    int pixelsW = 1;
    int pixelsH = 1;
    SDL_GetRendererOutputSize(renderer, &pixelsW, &pixelsH);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: return false;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID) input.MoveMouse(ToPixels(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Touches arrive as finger events too; their mouse echoes would press twice.
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                const auto button = ButtonOf(event.button.button);
                if (!button) break;
                // Moves first, so the press or release lands where the button event happened even
                // if no motion event came before it.
                input.MoveMouse(ToPixels(event.button.x, event.button.y));
                if (event.type == SDL_MOUSEBUTTONDOWN) input.PressMouse(*button);
                else input.ReleaseMouse(*button);
                break;
            }
            case SDL_MOUSEWHEEL: input.Scroll(event.wheel.preciseY); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const TouchPhase phase = event.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                         : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                      : TouchPhase::Moved;
                // SDL gives finger positions as fractions of the window, so they scale straight to
                // pixels: 0.5 across 1080 pixels is 540.
                input.SetTouch({static_cast<std::int64_t>(event.tfinger.fingerId), phase,
                                {event.tfinger.x * static_cast<float>(pixelsW), event.tfinger.y * static_cast<float>(pixelsH)}});
                break;
            }
            case SDL_KEYDOWN:
                // A held key repeats as further key-down events, and each is passed on as a press.
                if (auto key = KeyOf(event.key.keysym.sym)) input.PressKey(*key);
                break;
            case SDL_TEXTINPUT: input.Type(event.text.text); break;
            // Any window event counts, not just exposure or resizing; a needless one costs one
            // extra draw.
            case SDL_WINDOWEVENT: shownStale = true; break;
            default: break;
        }
    }
    ui.SetScreenSize({static_cast<float>(pixelsW), static_cast<float>(pixelsH)});
    return true;
}

void SdlWindow::Run(World& world, UiSystem& ui, long frames) {
    FrameStepper stepper(world, ui, nullptr);
    for (long frame = 0; frames < 0 || frame < frames; ++frame) {
        if (!RunFrame(stepper, ui)) return;
    }
}

// Events go in before the step so that the frame already reacts to them.
bool SdlWindow::RunFrame(FrameStepper& stepper, UiSystem& ui) {
    if (!PumpEvents(ui)) return false;
    stepper.Step();
    Present(ui);
    return true;
}

void SdlWindow::Draw(UiSystem& ui) {
    RenderSystem::DescribeFrame(ui, list);
    drawer->Draw(list, ui.Fit());
    Shown(ui.Fit());
}

// The time is noted even when drawing was skipped, because the window then already shows this
// frame.
void SdlWindow::Present(UiSystem& ui) {
    RenderSystem::DescribeFrame(ui, list);
    if (!Showing(ui.Fit())) {
        drawer->Draw(list, ui.Fit());
        SDL_RenderPresent(renderer);
        Shown(ui.Fit());
    }
    lastPresent = wall.Now();
    unshownFrame = false;
}

// The cheap tests come first, and the full command comparison last. One in-place picture in the
// list is enough to force a redraw.
bool SdlWindow::Showing(const CanvasFit& fit) const {
    // A picture that changes in place is compared by address and version,
    // which a new picture at a freed one's address could repeat.
    const auto changesInPlace = [](const DrawCommand& command) { return std::holds_alternative<DrawPicture>(command); };
    return !shownStale && fit.scale == shownFit.scale && fit.offset == shownFit.offset &&
           std::none_of(list.Commands().begin(), list.Commands().end(), changesInPlace) &&
           list.Commands() == shown.Commands();
}

// Swapping avoids copying the commands, but leaves the previous frame's in `list`, so call this
// after drawing and describe the UI again before the next use.
void SdlWindow::Shown(const CanvasFit& fit) {
    ++framesDrawn;
    std::swap(list, shown);
    shownFit = fit;
    shownStale = false;
}

void SdlWindow::FrameRan(UiSystem& ui) {
    closed = closed || !PumpEvents(ui);
    // Set before the present below, which clears it; a frame skipped by the pacing keeps it set,
    // so CommandDone still shows the last one.
    unshownFrame = true;
    if (drawOnlyWhenCommandsEnd) return;
    if (lastPresent < 0 || wall.Now() - lastPresent >= FrameStepper::FramePeriod) Present(ui);
}

void SdlWindow::CommandDone(UiSystem& ui) {
    closed = closed || !PumpEvents(ui);
    // A command that ran no frame (a state query) changed nothing on screen.
    if (unshownFrame) Present(ui);
}

std::optional<Texture> SdlWindow::Capture(UiSystem& ui) {
    // Read before the present: the back buffer's contents are undefined after it.
    Draw(ui);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    Texture picture(width, height);
    // RGBA32 means the bytes R, G, B, A in that order on any machine, in rows of width * 4 bytes
    // without padding.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.MutableBytes().data(), width * 4) !=
        0) {
        Log::Error(std::string("Cannot read the window's pixels back: ") + SDL_GetError());
        return std::nullopt;
    }
    // Draw has already recorded this list as shown, so it must reach the window, or Present would
    // skip an equal next frame.
    SDL_RenderPresent(renderer);
    lastPresent = wall.Now();
    unshownFrame = false;
    // Makes the picture opaque whatever alpha was read back: for two pixels, bytes 3 and 7 of 8
    // become 255.
    for (std::size_t i = 3; i < picture.MutableBytes().size(); i += 4) picture.MutableBytes()[i] = 255;
    return picture;
}

}  // namespace engine
