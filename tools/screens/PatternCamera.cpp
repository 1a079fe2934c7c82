/*
 * Computes still test pictures and hands them over as camera frames, one frame per picture. Show
 * (on a change) and Open clear the handed-over flag and Grab sets it; until it is cleared again,
 * Grab answers with nothing. The pixels depend on position and picture kind alone, so repeated
 * runs film the same image.
 */
#include "tools/screens/PatternCamera.h"

#include <cmath>
#include <numbers>

namespace tools::screens {
namespace {

// Maps a wave of -1 to 1 onto 0 to 255: -1 gives 0, 0 gives 128, 1 gives 255.
std::uint8_t Level(double wave) { return static_cast<std::uint8_t>(std::lround(127.5 + 127.5 * wave)); }

engine::Rgba8 PatternAt(int x, int y) {
    const double u = static_cast<double>(x) / PatternCamera::Width;
    const double v = static_cast<double>(y) / PatternCamera::Height;
    const double tau = 2 * std::numbers::pi;
    // A darker line every 80 pixels, so that scaling and cropping show.
    const double grid = (x % 80 < 3 || y % 80 < 3) ? 0.6 : 1.0;
    // At (320, 40) red's wave peaks at 255, but 320 is a multiple of 80, so the grid line darkens
    // it to 153.
    return {static_cast<std::uint8_t>(Level(std::sin(tau * u)) * grid),
            static_cast<std::uint8_t>(Level(std::cos(tau * (u + v))) * grid),
            static_cast<std::uint8_t>(Level(std::sin(tau * 1.5 * v)) * grid), 255};
}

engine::Rgba8 PixelOf(CameraPicture picture, int x, int y) {
    switch (picture) {
    case CameraPicture::Black: return {0, 0, 0, 255};
    case CameraPicture::White: return {255, 255, 255, 255};
    case CameraPicture::Negative: {
        const engine::Rgba8 p = PatternAt(x, y);
        return {static_cast<std::uint8_t>(255 - p.r), static_cast<std::uint8_t>(255 - p.g),
                static_cast<std::uint8_t>(255 - p.b), 255};
    }
    case CameraPicture::Pattern: break;
    }
    return PatternAt(x, y);
}

}  // namespace

bool PatternCamera::Show(CameraPicture shown) {
    if (shown == picture) return false;
    picture = shown;
    handedOver = false;
    return true;
}

engine::Result<void> PatternCamera::Open() {
    open = true;
    // A reopened camera delivers its picture again, even one handed over before.
    handedOver = false;
    return engine::Success();
}

std::optional<engine::CameraFrame> PatternCamera::Grab() {
    if (!open || handedOver) return std::nullopt;
    handedOver = true;
    engine::CameraFrame frame;
    frame.rgba = engine::Texture(Width, Height);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) frame.rgba.SetPixel(x, y, PixelOf(picture, x, y));
    }
    frame.luma = engine::ToGray(frame.rgba);
    // Counts on across reopening; the first frame is 1.
    frame.sequence = ++sequence;
    return frame;
}

}  // namespace tools::screens
