/*
 * Open() fills one of two states: a sorted list of PNG paths for a folder, or an open reader for a
 * file. Grab() and FrameInterval() pick their branch by whether the reader is present. After a
 * failed Open() both are empty, so Grab() returns nothing. Close() leaves the frame counter alone,
 * so numbers keep rising across loops and reopenings.
 */
#include "engine/ar/RecordedClipSource.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/image/Png.h"

namespace engine {

RecordedClipSource::RecordedClipSource(std::filesystem::path clipPath, double framesPerSecond)
    : clip(std::move(clipPath)), frameRate(framesPerSecond > 0 ? framesPerSecond : 30.0) {}

Result<void> RecordedClipSource::Open() {
    Close();
    std::error_code error;
    // With an error code passed in, a missing path gives false instead of throwing, and the
    // reader's Open() then reports the failure.
    if (std::filesystem::is_directory(clip, error)) {
        for (const auto& entry : std::filesystem::directory_iterator(clip, error)) {
            if (entry.is_regular_file() && entry.path().extension() == ".png") pngFrames.push_back(entry.path());
        }
        // Directory order is unspecified. The sort compares text, so 10.png plays before 2.png
        // unless names are zero-padded.
        std::sort(pngFrames.begin(), pngFrames.end());
        if (pngFrames.empty()) return Error("the clip folder has no PNG frames").InFile(clip.string());
        return Success();
    }
    Y4mReader reader;
    MARKERPLAY_TRY(reader.Open(clip.string()));
    y4m = std::move(reader);
    return Success();
}

void RecordedClipSource::Close() {
    pngFrames.clear();
    nextPng = 0;
    y4m.reset();
}

std::chrono::microseconds RecordedClipSource::FrameInterval() const {
    const double rate = y4m ? y4m->FrameRate() : frameRate;
    return std::chrono::microseconds(static_cast<long long>(1e6 / rate));
}

std::optional<CameraFrame> RecordedClipSource::Grab() {
    std::optional<CameraFrame> frame = y4m ? NextY4m() : NextPng();
    if (frame) frame->sequence = ++sequence;
    return frame;
}

std::optional<CameraFrame> RecordedClipSource::NextPng() {
    // One pass over the folder at most, so a folder of broken files cannot loop forever.
    for (std::size_t tries = 0; tries < pngFrames.size(); ++tries) {
        const std::filesystem::path& path = pngFrames[nextPng];
        // Advancing before the load means a broken file is passed over, not retried.
        nextPng = (nextPng + 1) % pngFrames.size();
        std::optional<Texture> picture = LoadPng(path);
        if (!picture || picture->Empty()) {
            Log::Warning("Camera clip: skipping unreadable frame " + path.string());
            continue;
        }
        CameraFrame frame;
        frame.luma = ToGray(*picture);
        frame.rgba = std::move(*picture);
        return frame;
    }
    return std::nullopt;
}

std::optional<CameraFrame> RecordedClipSource::NextY4m() {
    if (auto frame = y4m->ReadFrame()) return frame;
    // A second empty read, after rewinding, ends the attempt.
    y4m->Rewind();
    return y4m->ReadFrame();
}

}  // namespace engine
