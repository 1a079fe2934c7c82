#pragma once
// How much of the present screen shows the camera picture, and how readable
// the text over it is, judged on drawn pixels rather than on the layout.
//
//   MeasureCameraShowing(stage, size)   films the stage's camera pictures in
//                                       turn and leaves the pattern showing
//
// A pixel shows the camera when, with the pattern and with its negative
// filmed, it is within ShowingLevels of the camera picture drawn alone at
// that point on every channel. At each pixel the two pictures lie at least
// half the range apart, so whatever lies over a showing pixel is at most
// ShowingLevels / 127.5 opaque (about 6 %): a translucent card counts as
// hiding the picture, the clear middle of the camera frame as showing it.
//
// A text's contrast is the WCAG ratio between its colour and what is drawn
// behind each of its glyphs' pixels (the screen drawn again with the text left
// out), the least over a black and a white camera picture: a translucent
// backing over any picture lies between those two.

#include <string>

#include "tools/screens/InterfaceStage.h"

namespace tools::screens {

inline constexpr int ShowingLevels = 8;
inline constexpr double LeastCameraShare = 0.9;
inline constexpr double LeastTextContrast = 4.5;

struct CameraShowing {
    double share = 0;  // of the screen's pixels
    double leastContrast = 0;
    std::string leastReadable;  // the path of that text's object
};

CameraShowing MeasureCameraShowing(InterfaceStage& stage, const ShotSize& size);

}  // namespace tools::screens
