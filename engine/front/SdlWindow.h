#pragma once
// The desktop front end: a resizable window showing the portrait canvas
// letter-boxed, with mouse, touch, wheel, text input and keys (Escape, and
// the Android back key as Escape). Prefers an accelerated renderer and
// falls back to the software one.
//
// It runs frames itself (Run), or shows the frames a drive session runs (as
// its IDriveView): on the virtual clock those come faster than real time, so
// it draws at most one a display refresh, and always the last one before
// the session waits for its next command. A frame that would draw exactly
// what the window shows is not drawn again (the window keeps it), which
// leaves the pacing to the frame stepper as before. Screenshots are read
// back from the window's renderer, at the window's size.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/front/DriveView.h"
#include "engine/front/FrameStepper.h"
#include "engine/front/SdlRenderer.h"

// SDL stays behind the front end's implementation files: its types are only
// named here.
struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class SdlWindow final : public IDriveView {
public:
    // Whether a display server is there to open a window on.
    static bool DisplayAvailable();
    // None (with the reason logged) when no window can be opened.
    static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height, const TtfFont& font);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Runs frames on the world's (real) clock until the window is closed or
    // `frames` have run (negative: no limit).
    void Run(World& world, UiSystem& ui, long frames);
    // One frame of Run: the events, a step, the picture; false once closed.
    // For hosts that own the loop themselves (a browser's animation frames).
    bool RunFrame(FrameStepper& stepper, UiSystem& ui);
    // The renderer's name, "software" or the accelerated driver's.
    std::string RendererName() const;
    // How many frames have been drawn into the window (still ones are not).
    std::uint64_t FramesDrawn() const { return framesDrawn; }
    // Draws a drive session's frames only when its command is done: a
    // browser shows nothing drawn before the page's script returns, so the
    // frames a command runs need no picture but the last.
    void DrawOnlyWhenCommandsEnd() { drawOnlyWhenCommandsEnd = true; }

    void FrameRan(UiSystem& ui) override;
    void CommandDone(UiSystem& ui) override;
    std::optional<Texture> Capture(UiSystem& ui) override;
    bool Closed() const override { return closed; }

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, const TtfFont& font);
    // Feeds the pending SDL events into the UI's input; false on quit.
    bool PumpEvents(UiSystem& ui);
    Vector2 ToPixels(int x, int y) const;
    // Draws the UI's present state into the back buffer.
    void Draw(UiSystem& ui);
    void Present(UiSystem& ui);
    // Whether `list` in `fit` is what the window shows now.
    bool Showing(const CanvasFit& fit) const;
    // The window shows `list` in `fit` from now on.
    void Shown(const CanvasFit& fit);

    SDL_Window* window;
    SDL_Renderer* renderer;
    std::unique_ptr<SdlRenderer> drawer;
    DrawList list;
    // What the window shows; stale when it may have lost it (exposed, resized).
    DrawList shown;
    CanvasFit shownFit;
    bool shownStale = true;
    std::uint64_t framesDrawn = 0;
    bool closed = false;
    RealClock wall;
    double lastPresent = -1;
    bool unshownFrame = false;
    bool drawOnlyWhenCommandsEnd = false;
};

}  // namespace engine
