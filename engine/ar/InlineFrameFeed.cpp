/*
 * Opens a camera source on Start and grabs from it at each Newest call, until Stop closes it and
 * drops the held frame.
 */
#include "engine/ar/InlineFrameFeed.h"

namespace engine {

Result<void> InlineFrameFeed::Start() {
    if (started) return Success();
    Result<void> opened = source->Open();
    started = opened.Ok();
    return opened;
}

void InlineFrameFeed::Stop() {
    if (!started) return;
    source->Close();
    newest.reset();
    started = false;
}

std::shared_ptr<const CameraFrame> InlineFrameFeed::Newest() {
    if (!started) return nullptr;
    // When the grab yields nothing, the previous pointer is handed out again.
    if (auto frame = source->Grab()) newest = std::make_shared<const CameraFrame>(std::move(*frame));
    return newest;
}

void InlineFrameFeed::SetContinuousAutoFocus(bool enabled) {
    if (started) source->SetContinuousAutoFocus(enabled);
}

}  // namespace engine
