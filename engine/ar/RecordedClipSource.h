#pragma once
// Plays a recorded clip as if it were a camera, looping at its end: a folder of
// PNG frames (taken in file-name order) or a YUV4MPEG2 file. For demos and
// tests that need real footage.
//
// A PNG frame that fails to decode is skipped with a warning.

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/ar/ICameraSource.h"
#include "engine/ar/Y4mReader.h"

namespace engine {

class RecordedClipSource final : public ICameraSource {
public:
    // `framesPerSecond` applies to PNG folders; a YUV4MPEG2 clip brings its own.
    explicit RecordedClipSource(std::filesystem::path clip, double framesPerSecond = 30.0);

    Result<void> Open() override;
    void Close() override;
    std::optional<CameraFrame> Grab() override;
    std::chrono::microseconds FrameInterval() const override;
    bool SetContinuousAutoFocus(bool) override { return false; }

private:
    std::optional<CameraFrame> NextPng();
    std::optional<CameraFrame> NextY4m();

    std::filesystem::path clip;
    double frameRate;
    std::vector<std::filesystem::path> pngFrames;
    std::size_t nextPng = 0;
    std::optional<Y4mReader> y4m;
    std::uint64_t sequence = 0;
};

}  // namespace engine
