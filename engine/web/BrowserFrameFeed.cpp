/*
 * Polls the page's camera and turns each new picture into a frame with colour and grey pixels.
 * Newest gets a buffer from Recycled, fills it and publishes it; with no picture or no free buffer
 * it returns the previous frame, whose sequence is unchanged.
 */
#include "engine/web/BrowserFrameFeed.h"

#include "engine/web/BrowserCalls.h"

namespace engine {

Result<void> BrowserFrameFeed::Start() {
    markerplay_camera_open();
    started = true;
    return Success();
}

void BrowserFrameFeed::Stop() {
    if (!started) return;
    markerplay_camera_close();
    started = false;
    newest.reset();
}

std::shared_ptr<CameraFrame> BrowserFrameFeed::Recycled(int width, int height) {
    for (auto& frame : frames) {
        // A count of 1 means only this array holds the frame. The member newest counts as a holder
        // too, so the last published frame is never overwritten.
        if (frame && frame.use_count() > 1) continue;
        if (!frame || frame->rgba.Width() != width || frame->rgba.Height() != height) {
            frame = std::make_shared<CameraFrame>();
            frame->rgba = Texture(width, height);
            frame->luma = GrayImage(width, height);
        }
        return frame;
    }
    // Every frame is still held somewhere: the caller keeps the newest for now.
    return nullptr;
}

std::shared_ptr<const CameraFrame> BrowserFrameFeed::Newest() {
    if (!started) return newest;
    const int size = markerplay_camera_size();
    if (size == 0) return newest;
    // Width sits above the low 16 bits, height in them: 41943520 is 640 by 480.
    const int width = size >> 16;
    const int height = size & 0xffff;
    auto frame = Recycled(width, height);
    if (!frame) return newest;
    auto bytes = frame->rgba.MutableBytes();
    markerplay_camera_read(bytes.data(), static_cast<int>(bytes.size()));
    auto& luma = frame->luma.pixels;
    // The weights add up to 256, so white gives (65280 + 128) >> 8 = 255 and cannot overflow the
    // byte.
    for (std::size_t i = 0; i < luma.size(); ++i) {
        const std::uint8_t* p = &bytes[4 * i];
        // BT.601 weights in 8-bit fixed point, as ToGray.
        luma[i] = static_cast<std::uint8_t>((77 * p[0] + 150 * p[1] + 29 * p[2] + 128) >> 8);
    }
    frame->sequence = ++sequence;
    newest = frame;
    return newest;
}

}  // namespace engine
