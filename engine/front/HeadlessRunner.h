#pragma once
// Runs a world with no window. Either for a number of frames, or driven by
// drive-protocol lines (docs/drive.md) read from a stream, answering each on
// another, until "quit" or the end of the input.

#include <filesystem>
#include <iosfwd>
#include <memory>

#include "engine/front/DriveSession.h"
#include "engine/front/FrameStepper.h"
#include "engine/front/OffscreenView.h"

namespace engine {

class HeadlessRunner {
public:
    static constexpr int ScreenshotWidth = 540;
    static constexpr int ScreenshotHeight = 960;

    // `font` may be null (no text is drawn and screenshots are refused);
    // `virtualClock` is the world's clock when it is virtual.
    HeadlessRunner(World& world, UiSystem& ui, VirtualClock* virtualClock, const TtfFont* font,
                   std::filesystem::path screenshotFolder);

    void RunFrames(long frames);
    // Returns once the session quits or the input ends.
    void Drive(std::istream& commands, std::ostream& answers);
    DriveSession& Session() { return session; }

private:
    FrameStepper stepper;
    std::unique_ptr<OffscreenView> view;
    DriveSession session;
};

}  // namespace engine
