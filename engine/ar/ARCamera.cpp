/*
 * Turns the tracker's newest camera frame into the background picture. The component is added to
 * the RenderSystem in Awake and removed in OnDestroy, while PictureShown reports whether it
 * currently counts.
 */
#include "engine/ar/ARCamera.h"

#include "engine/ar/IMarkerTracking.h"
#include "engine/ar/MarkerOutlines.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

bool ARCamera::PictureShown() const { return Enabled() && Object().ActiveInHierarchy(); }

void ARCamera::Awake() {
    if (auto* render = World().Services().Get<RenderSystem>()) render->Add(*this);
}

void ARCamera::OnDestroy() {
    if (auto* render = World().Services().Get<RenderSystem>()) render->Remove(*this);
}

void ARCamera::Update() {
    const IMarkerTracking* tracking = World().Services().Get<IMarkerTracking>();
    if (tracking == nullptr) return;
    const std::shared_ptr<const CameraFrame> frame = tracking->LatestFrame();
    // Compares pointers, not pixels; holding the frame in shown keeps its address from being
    // reused by a later one.
    if (!frame || frame == shown) return;
    shown = frame;
    background = frame->rgba;
    if (tracking->ShowsMarkerOutlines()) DrawMarkerOutlines(background, tracking->MarkersInView());
    ++version;
}

}  // namespace engine
