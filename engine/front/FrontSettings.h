#pragma once
// The front end's settings: how the client shows itself and what it starts.
//
//   RegisterFrontSettings(table)   --headless, --window, --drive, --virtual-clock,
//                                  --screenshots, --frames, --mouse-as-touch, --content, --scene
//   FrontOptions::From(settings)   the values, typed

#include <string>

#include "engine/settings/Settings.h"

namespace engine {

void RegisterFrontSettings(SettingsTable& table);

struct FrontOptions {
    bool headless = false;
    bool window = false;
    bool virtualClock = false;
    std::string drive;  // "-" for standard input, empty for none
    std::string screenshots;
    bool mouseAsTouch = true;  // the window only
    long frames = -1;   // -1: until start-up has settled (headless) or the window closes
    std::string content;
    std::string scene;

    static FrontOptions From(const Settings& settings);
};

}  // namespace engine
