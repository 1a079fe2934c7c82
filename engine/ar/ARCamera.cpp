#include "engine/ar/ARCamera.h"

#include "engine/ar/IMarkerTracking.h"
#include "engine/ar/MarkerOutlines.h"
#include "engine/core/World.h"

namespace engine {

void ARCamera::Update() {
    const IMarkerTracking* tracking = World().Services().Get<IMarkerTracking>();
    if (tracking == nullptr) return;
    const std::shared_ptr<const CameraFrame> frame = tracking->LatestFrame();
    if (!frame || frame == shown) return;
    shown = frame;
    background = frame->rgba;
    if (tracking->ShowsMarkerOutlines()) DrawMarkerOutlines(background, tracking->MarkersInView());
    ++version;
}

}  // namespace engine
