#pragma once
// A real camera through Video4Linux2. libv4l2 converts whatever the device
// sends (YUYV, MJPEG, ...) to RGB, so any webcam works.
//
// Grab() waits for the next picture at most a tenth of a second, so that the
// capture thread can notice a stop request.

#include <string>
#include <vector>

#include "engine/ar/ICameraSource.h"

namespace engine {

struct V4l2CameraOptions {
    std::string device = "/dev/video0";
    int width = 1280;   // asked for; the device may choose the nearest size it has
    int height = 720;
};

class V4l2CameraSource final : public ICameraSource {
public:
    explicit V4l2CameraSource(V4l2CameraOptions chosen) : options(std::move(chosen)) {}
    ~V4l2CameraSource() override { Close(); }
    V4l2CameraSource(const V4l2CameraSource&) = delete;
    V4l2CameraSource& operator=(const V4l2CameraSource&) = delete;

    Result<void> Open() override;
    void Close() override;
    std::optional<CameraFrame> Grab() override;
    std::chrono::microseconds FrameInterval() const override { return std::chrono::microseconds(0); }
    bool SetContinuousAutoFocus(bool enabled) override;

private:
    V4l2CameraOptions options;
    int fd = -1;
    int width = 0;
    int height = 0;
    int bytesPerLine = 0;
    std::vector<std::uint8_t> buffer;
    std::uint64_t sequence = 0;
};

}  // namespace engine
