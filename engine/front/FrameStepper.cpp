/*
 * Sets the time of a frame first, then runs the world, and clears the input last so that the frame
 * still sees it.
 */
#include "engine/front/FrameStepper.h"

#include <chrono>
#include <thread>

namespace engine {

FrameStepper::FrameStepper(World& w, UiSystem& u, VirtualClock* clock, Pacing p)
    : world(w), ui(u), virtualClock(clock), pacing(p) {}

void FrameStepper::Step() {
    if (virtualClock) {
        virtualClock->Advance(FramePeriod);
    } else if (pacing == Pacing::ByStepper && lastFrame >= 0) {
        const double due = lastFrame + FramePeriod;
        const double now = wall.Now();
        if (now < due) std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
    }
    // Taken after the sleep, so a late frame shifts the next due time instead of being caught up.
    lastFrame = wall.Now();
    world.Step();
    ui.Input().BeginFrame();
}

}  // namespace engine
