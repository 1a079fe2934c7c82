#pragma once
// Runs a world driven by drive-protocol lines (docs/drive.md) read from a
// stream, answering each on another, until "quit", the end of the input or
// the view's closing. The view is memory (no display needed) or a window.

#include <filesystem>
#include <iosfwd>

#include "engine/front/DriveSession.h"
#include "engine/front/DriveView.h"
#include "engine/front/FrameStepper.h"

namespace engine {

class DriveRunner {
public:
    static constexpr int ScreenshotWidth = 540;
    static constexpr int ScreenshotHeight = 960;

    // `view` may be null (screenshots are then refused) and outlives the
    // runner; `virtualClock` is the world's clock when it is virtual.
    DriveRunner(World& world, UiSystem& ui, VirtualClock* virtualClock, IDriveView* view,
                std::filesystem::path screenshotFolder);

    // Returns once the session quits, the input ends or the view is closed.
    void Drive(std::istream& commands, std::ostream& answers);
    DriveSession& Session() { return session; }

private:
    FrameStepper stepper;
    DriveSession session;
};

}  // namespace engine
