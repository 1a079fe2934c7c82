#pragma once
// The screen tour: every panel and popup of the interface, each reached the
// way the application reaches it (a presenter call of the mediator, a tap on
// a button) and named for its picture in docs/screens/.
//
//   InterfaceTour()   the stops in order; each acts on the stage left by the one before

#include <functional>
#include <string>
#include <vector>

#include "tools/screens/InterfaceStage.h"

namespace tools::screens {

// How long a stop waits after acting: the 0.3 s fade-out and fade-in, and
// the background's 1 s cross-fade, have ended.
inline constexpr double SettleSeconds = 1.1;

struct TourStop {
    std::string name;     // the picture's file name, without ".png"
    std::string caption;  // one line for the gallery
    std::function<void(InterfaceStage&)> act;
    double settle = SettleSeconds;  // how long the stop runs after acting, before its picture
    // The camera picture fills the screen behind the panel: how much of it
    // shows and how readable the text over it is are judged (CameraShowing.h).
    bool overCamera = false;
};

std::vector<TourStop> InterfaceTour();

}  // namespace tools::screens
