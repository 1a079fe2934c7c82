/*
 * Opens a camera source and grabs from it synchronously inside Newest, so the caller's polling
 * sets the pace.
 */
#include "engine/ar/InlineFrameFeed.h"

namespace engine {

std::string InlineFrameFeed::Start() {
    if (started) return {};
    std::string error = source->Open();
    started = error.empty();
    return error;
}

void InlineFrameFeed::Stop() {
    if (!started) return;
    source->Close();
    newest.reset();
    started = false;
}

std::shared_ptr<const CameraFrame> InlineFrameFeed::Newest() {
    if (!started) return nullptr;
    // When a grab yields nothing, newest is left alone and the caller receives the previous frame
    // again.
    if (auto frame = source->Grab()) newest = std::make_shared<const CameraFrame>(std::move(*frame));
    return newest;
}

void InlineFrameFeed::SetContinuousAutoFocus(bool enabled) {
    if (started) source->SetContinuousAutoFocus(enabled);
}

}  // namespace engine
