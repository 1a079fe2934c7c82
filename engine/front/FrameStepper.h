#pragma once
// Runs one frame of a world for the headless runner and the drive protocol:
// on a virtual clock it moves time on by one frame first; on the real clock
// it keeps frames at least a frame period apart, so that network answers
// arrive while a wait runs, unless its host paces them (a browser's
// animation frames, where waiting would stall the page).

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class FrameStepper {
public:
    static constexpr double FramePeriod = 1.0 / 60.0;

    enum class Pacing { ByStepper, ByHost };

    // `virtualClock` is the world's clock when it is virtual, else nullptr.
    FrameStepper(World& world, UiSystem& ui, VirtualClock* virtualClock, Pacing pacing = Pacing::ByStepper);

    // Runs a frame with the input queued for it, then clears that input.
    void Step();
    bool Virtual() const { return virtualClock != nullptr; }
    UiSystem& Ui() { return ui; }
    World& GetWorld() { return world; }

private:
    World& world;
    UiSystem& ui;
    VirtualClock* virtualClock;
    Pacing pacing;
    double lastFrame = -1;
    RealClock wall;
};

}  // namespace engine
