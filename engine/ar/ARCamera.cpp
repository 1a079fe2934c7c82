/*
 * Copies the newest tracked camera frame into the background picture during the Draw phase and
 * raises the version each time. Awake registers the component with the renderer and the frame
 * loop, and OnDestroy undoes both. Without tracking, the last picture stays.
 */
#include "engine/ar/ARCamera.h"

#include "engine/ar/IMarkerTracking.h"
#include "engine/ar/MarkerOutlines.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

bool ARCamera::PictureShown() const { return Enabled() && Object().ActiveInHierarchy(); }

namespace {
// Tells tracking which part of each frame the screen shows, so that a marker
// the player cannot see opens nothing.
void ShareShape(World& world) {
    auto* render = world.Services().Get<RenderSystem>();
    auto* tracking = world.Services().Get<IMarkerTracking>();
    if (render == nullptr || tracking == nullptr) return;
    const Vector2 canvas = render->CanvasSize();
    // The check avoids dividing by zero; a 1280 by 720 canvas gives about 1.78.
    if (canvas.x > 0 && canvas.y > 0) tracking->SetShownShape(canvas.x / canvas.y);
}
}  // namespace

void ARCamera::Awake() {
    if (auto* render = World().Services().Get<RenderSystem>()) render->Add(*this);
    World().AddSystem(FramePhase::Draw, *this);
    ShareShape(World());
}

void ARCamera::OnDestroy() {
    World().RemoveSystem(*this);
    if (auto* render = World().Services().Get<RenderSystem>()) render->Remove(*this);
}

void ARCamera::OnFrame(engine::World&) {
    if (!PictureShown()) return;
    const IMarkerTracking* tracking = World().Services().Get<IMarkerTracking>();
    if (tracking == nullptr) return;
    const std::shared_ptr<const CameraFrame> frame = tracking->LatestFrame();
    // Holding `shown` keeps that frame alive, so a later frame cannot reuse its address and pass
    // for it.
    if (!frame || frame == shown) return;
    shown = frame;
    background = frame->rgba;
    if (tracking->ShowsMarkerOutlines()) DrawMarkerOutlines(background, tracking->MarkersInView());
    ++version;
}

}  // namespace engine
