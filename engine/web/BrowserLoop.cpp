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
    double lastFrame = -1;
};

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
    // Waiting inside a frame would stall the page: a frame that comes early
    // is skipped instead.
    const double now = state.wall.Now();
    if (state.lastFrame >= 0 && now - state.lastFrame < FrameStepper::FramePeriod) return;
    state.lastFrame = now;
    PassBackPresses(state.ui);
    if (!state.window.RunFrame(state.stepper, state.ui)) emscripten_cancel_main_loop();
}

}  // namespace

void RunBrowserLoop(World& world, UiSystem& ui, SdlWindow& window, bool framesByDrive) {
    static LoopState state{window, ui, FrameStepper(world, ui, nullptr), framesByDrive, {}, -1};
    emscripten_set_main_loop_arg(OneFrame, &state, 0, 1);
    std::abort();  // not reached: the browser owns the loop from here on
}

}  // namespace engine
