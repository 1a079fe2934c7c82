#include "engine/ar/MarkerTrackingSetup.h"

#include <cmath>

#include "engine/ar/ARCamera.h"
#include "engine/ar/CameraSelection.h"
#include "engine/ar/CaptureThread.h"
#include "engine/ar/InlineFrameFeed.h"
#include "engine/ar/Trackable.h"
#include "engine/ar/WindowedMarkerDetector.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

MarkerTracking CreateMarkerTracking(const ARSettings& settings, ImageFileDecoder decodePng) {
    MarkerTracking out;
    if (!std::isfinite(settings.gracePeriodSeconds) || settings.gracePeriodSeconds < 0) {
        out.error = "the grace period must be zero or more seconds";
        return out;
    }
    CameraSelectionResult parsed = ParseCameraSelection(settings.camera);
    if (!parsed.selection) {
        out.error = parsed.error;
        return out;
    }
    std::unique_ptr<ICameraSource> source = CreateCameraSource(*parsed.selection, std::move(decodePng));
    std::unique_ptr<IFrameFeed> feed;
    if (std::holds_alternative<SyntheticSelection>(*parsed.selection)) {
        out.synthetic = static_cast<SyntheticCameraSource*>(source.get());
        feed = std::make_unique<InlineFrameFeed>(std::move(source));
    } else {
        feed = std::make_unique<CaptureThread>(std::move(source));
    }
    TrackingSettings tracking;
    tracking.gracePeriodSeconds = settings.gracePeriodSeconds;
    tracking.showMarkerOutlines = settings.showMarkerOutlines;
    out.engine = std::make_unique<MarkerTrackingEngine>(std::move(feed), std::make_unique<WindowedMarkerDetector>(), tracking);
    return out;
}

void InstallMarkerTracking(World& world, MarkerTrackingEngine& engine) {
    world.AddSystem(FramePhase::Progress, engine);
    world.Services().Set<IMarkerTracking>(engine);
}

void RegisterARComponents(ComponentRegistry& registry) {
    registry.Register<Trackable>("Trackable");
    registry.Register<ARCamera>("ARCamera");
}

}  // namespace engine
