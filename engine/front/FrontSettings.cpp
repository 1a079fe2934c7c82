/*
 * Declares the front end's settings in a table and later copies their values into a plain
 * FrontOptions. The two functions meet only through the key strings, so a key must be spelled the
 * same in both. Registration has to come before the settings are read.
 */
#include "engine/front/FrontSettings.h"

namespace engine {

void RegisterFrontSettings(SettingsTable& table) {
    table.AddSwitch("front.headless", "headless", "run without a window (the default when there is no display)");
    table.AddSwitch("front.window", "window", "open a window even if no display was detected (with --drive: drive a window)");
    table.AddText("front.drive", "drive", "FILE|-",
                  "read drive-protocol commands from FILE or standard input (docs/drive.md); headless unless --window");
    table.AddSwitch("front.virtualClock", "virtual-clock", "driven runs: time moves only when drive commands move it");
    table.AddText("front.screenshots", "screenshots", "DIR", "where drive screenshots are written", ".");
    // The limit of 1'000'000'000 fits even a 32-bit long, so the cast in From keeps any value
    // within it.
    table.AddInteger("front.frames", "frames", "N",
                     "stop after N frames (-1: when start-up has settled, or when the window closes)", -1, -1,
                     1'000'000'000);
    // The switch's default is changed on the returned entry, in step with the initial value of
    // FrontOptions::mouseAsTouch.
    table.AddSwitch("front.mouseAsTouch", "mouse-as-touch", "in the window, the left mouse button is also one touch")
        .defaultValue = true;
    table.AddText("front.content", "content", "DIR", "the content folder", "content");
    table.AddText("front.scene", "scene", "NAME", "the scene to start with; any scene can be previewed alone",
                  "Start");
}

FrontOptions FrontOptions::From(const Settings& settings) {
    FrontOptions options;
    options.headless = settings.Switch("front.headless");
    options.window = settings.Switch("front.window");
    options.virtualClock = settings.Switch("front.virtualClock");
    options.drive = settings.Text("front.drive");
    options.screenshots = settings.Text("front.screenshots");
    options.frames = static_cast<long>(settings.Integer("front.frames"));
    options.mouseAsTouch = settings.Switch("front.mouseAsTouch");
    options.content = settings.Text("front.content");
    options.scene = settings.Text("front.scene");
    return options;
}

}  // namespace engine
