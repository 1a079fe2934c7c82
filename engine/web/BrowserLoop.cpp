#include "engine/web/BrowserLoop.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/front/FrameStepper.h"
#include "engine/front/SdlWindow.h"
#include "engine/web/BrowserCalls.h"

namespace engine {
namespace {

struct LoopState {
    SdlWindow& window;
    UiSystem& ui;
    FrameStepper stepper;
    bool framesByDrive;
    RealClock wall;
    double due = -1;
};

// How early an animation frame may come and still run the frame that is due.
constexpr double FrameJitter = 0.001;

// The next frame that runs reads them.
void PassBackPresses(UiSystem& ui) {
    for (int presses = markerplay_take_back_presses(); presses > 0; --presses) ui.Input().PressKey(Key::Escape);
}

void OneFrame(void* argument) {
    auto& state = *static_cast<LoopState*>(argument);
    if (state.framesByDrive) {
        PassBackPresses(state.ui);
        return;
    }
    // Waiting inside a frame would stall the page: a frame runs once it is
    // due, the next one a frame period later, and an animation frame that
    // comes earlier is skipped. So a 60 Hz display runs every one of its
    // frames, however they jitter about the period, and a faster display 60
    // a second. After a stall the schedule starts afresh, without a burst.
    const double now = state.wall.Now();
    constexpr double period = FrameStepper::FramePeriod;
    if (state.due >= 0 && now < state.due - FrameJitter) return;
    state.due = state.due >= 0 && now - state.due < period ? state.due + period : now + period;
    PassBackPresses(state.ui);
    if (!state.window.RunFrame(state.stepper, state.ui)) emscripten_cancel_main_loop();
}

}  // namespace

void RunBrowserLoop(World& world, UiSystem& ui, SdlWindow& window, bool framesByDrive) {
    constexpr auto pacedByBrowser = FrameStepper::Pacing::ByHost;
    static LoopState state{window, ui, FrameStepper(world, ui, nullptr, pacedByBrowser), framesByDrive, {}, -1};
    emscripten_set_main_loop_arg(OneFrame, &state, 0, 1);
    std::abort();  // not reached: the browser owns the loop from here on
}

}  // namespace engine
