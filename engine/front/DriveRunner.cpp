/*
 * Executes input lines one at a time and writes each answer before reading the next line.
 */
#include "engine/front/DriveRunner.h"

#include <istream>
#include <ostream>
#include <string>

namespace engine {

DriveRunner::DriveRunner(World& world, UiSystem& ui, VirtualClock* virtualClock, IDriveView* view,
                         std::filesystem::path screenshotFolder)
    : stepper(world, ui, virtualClock), session(stepper, view, std::move(screenshotFolder)) {
    ui.SetScreenSize({static_cast<float>(ScreenshotWidth), static_cast<float>(ScreenshotHeight)});
}

void DriveRunner::Drive(std::istream& commands, std::ostream& answers) {
    std::string line;
    // Finished is tested before getline, so after "quit" no further line is read or waited for.
    while (!session.Finished() && std::getline(commands, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        answers << session.Execute(line) << '\n' << std::flush;
    }
}

}  // namespace engine
