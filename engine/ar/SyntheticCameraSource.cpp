/*
 * Renders each frame on demand under one mutex, so a SetMarkers() call from another thread takes
 * effect wholly before or wholly after a Grab().
 */
#include "engine/ar/SyntheticCameraSource.h"

namespace engine {

void SyntheticCameraSource::SetMarkers(std::vector<MarkerPlacement> markers) {
    std::lock_guard lock(mutex);
    view.markers = std::move(markers);
}

Result<void> SyntheticCameraSource::Open() {
    std::lock_guard lock(mutex);
    if (view.width <= 0 || view.height <= 0) return Error("the synthetic view has no size");
    open = true;
    return Success();
}

void SyntheticCameraSource::Close() {
    std::lock_guard lock(mutex);
    open = false;
}

std::optional<CameraFrame> SyntheticCameraSource::Grab() {
    std::lock_guard lock(mutex);
    if (!open) return std::nullopt;
    CameraFrame frame;
    // Only the copy gets the shifted seed. With a noiseSeed of 1 the first three grabs use 1, 2
    // and 3, so a new source repeats the same run.
    SyntheticView shot = view;
    // Fresh sensor noise every frame, as a real camera has.
    shot.noiseSeed = view.noiseSeed + static_cast<std::uint32_t>(sequence);
    frame.luma = composer.Compose(shot);
    frame.rgba = ToTexture(frame.luma);
    frame.sequence = ++sequence;
    return frame;
}

}  // namespace engine
