#pragma once
// The desktop front end: a resizable window showing the portrait canvas
// letter-boxed, with mouse, touch, wheel, text input and keys (Escape, and
// the Android back key as Escape). Prefers an accelerated renderer and
// falls back to the software one.

#include <memory>
#include <string>

#include "engine/front/FrameStepper.h"
#include "engine/front/SdlRenderer.h"

// SDL stays behind the front end's implementation files: its types are only
// named here.
struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class SdlWindow {
public:
    // Whether a display server is there to open a window on.
    static bool DisplayAvailable();
    // None (with the reason logged) when no window can be opened.
    static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height, const TtfFont& font);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Runs frames on the world's (real) clock until the window is closed or
    // `frames` have run (negative: no limit).
    void Run(World& world, UiSystem& ui, long frames);
    // The renderer's name, "software" or the accelerated driver's.
    std::string RendererName() const;

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, const TtfFont& font);
    // Feeds the pending SDL events into the UI's input; false on quit.
    bool PumpEvents(UiSystem& ui);
    Vector2 ToPixels(int x, int y) const;

    SDL_Window* window;
    SDL_Renderer* renderer;
    std::unique_ptr<SdlRenderer> drawer;
    DrawList list;
};

}  // namespace engine
