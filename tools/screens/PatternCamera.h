#pragma once
// The screen tour's camera: a still 1280 × 720 picture that the tour can
// change, so that the camera view is drawn over a real camera frame and what
// lies over that frame can be told from the frame itself.
//
//   Show(picture)   the picture of the next Grab(), and whether it differs
//                   from the last; a picture is handed over only when it
//                   changes, as a still camera's stays the same
//
// Pattern: soft colour gradients with a coarse grid, every grey level of
// every channel somewhere. Negative: the same, every channel inverted, so
// that at each pixel the two lie at least half the range apart. Black and
// White: the two ends a camera picture can reach.

#include "engine/ar/ICameraSource.h"

namespace tools::screens {

enum class CameraPicture { Pattern, Negative, Black, White };

class PatternCamera final : public engine::ICameraSource {
public:
    static constexpr int Width = 1280;
    static constexpr int Height = 720;

    bool Show(CameraPicture shown);

    engine::Result<void> Open() override;
    void Close() override { open = false; }
    std::optional<engine::CameraFrame> Grab() override;
    std::chrono::microseconds FrameInterval() const override { return std::chrono::microseconds(33333); }
    bool SetContinuousAutoFocus(bool) override { return true; }

private:
    CameraPicture picture = CameraPicture::Pattern;
    bool open = false;
    bool handedOver = false;
    std::uint64_t sequence = 0;
};

}  // namespace tools::screens
