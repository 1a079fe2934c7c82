/*
 * Runs frames or drive commands without a window, over one shared stepper.
 */
#include "engine/front/HeadlessRunner.h"

#include <istream>
#include <ostream>
#include <string>

namespace engine {

// Members are built in declaration order: the session takes the stepper and the view's raw
// pointer, so both must precede it.
HeadlessRunner::HeadlessRunner(World& world, UiSystem& ui, VirtualClock* virtualClock, const TtfFont* font,
                               std::filesystem::path screenshotFolder)
    : stepper(world, ui, virtualClock),
      view(font ? OffscreenView::Create(ScreenshotWidth, ScreenshotHeight, *font) : nullptr),
      session(stepper, view.get(), std::move(screenshotFolder)) {
    ui.SetScreenSize({static_cast<float>(ScreenshotWidth), static_cast<float>(ScreenshotHeight)});
}

void HeadlessRunner::RunFrames(long frames) {
    for (long i = 0; i < frames; ++i) stepper.Step();
}

void HeadlessRunner::Drive(std::istream& commands, std::ostream& answers) {
    std::string line;
    // Finished is tested first, so no further line is read after "quit".
    while (!session.Finished() && std::getline(commands, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Flushed at once, since the sender may wait for this answer before its next command.
        answers << session.Execute(line) << '\n' << std::flush;
    }
}

}  // namespace engine
