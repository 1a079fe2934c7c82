/*
 * Assembles marker tracking from the program's settings. RegisterARSettings declares the keys,
 * ReadARSettings collects their values, and CreateMarkerTracking builds source, feed, detector and
 * engine from them. InstallMarkerTracking then makes the engine both a frame system and a service
 * of the world. The engine is handed over stopped, so its Initialize still has to be called.
 */
#include "engine/ar/MarkerTrackingSetup.h"

#include <cmath>

#include "engine/ar/ARCamera.h"
#include "engine/ar/CameraSelection.h"
#include "engine/ar/CaptureThread.h"
#include "engine/ar/InlineFrameFeed.h"
#include "engine/ar/Trackable.h"
#include "engine/ar/VideoMarkerDetector.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {
constexpr const char* CameraKey = "ar.camera";
constexpr const char* GracePeriodKey = "ar.gracePeriod";
constexpr const char* OutlinesKey = "ar.showMarkerOutlines";
}  // namespace

void RegisterARSettings(SettingsTable& table) {
    const ARSettings defaults;
    table
        .AddText(CameraKey, "camera", "CAMERA",
                 "device[:PATH][@WxH], clip:PATH (PNG folder or .y4m) or synthetic[@WxH]", defaults.camera)
        .validate = [](const SettingValue& value) -> Result<void> {
        // The text is parsed here only to check it; CreateMarkerTracking parses it again for the
        // selection.
        MARKERPLAY_TRY(ParseCameraSelection(std::get<std::string>(value)));
        return Success();
    };
    table.AddReal(GracePeriodKey, "ar-grace-period", "SECONDS",
                  "how long a marker may be out of sight before it is reported lost", defaults.gracePeriodSeconds, 0.0,
                  10.0);
    table.AddSwitch(OutlinesKey, "ar-outlines", "draw the outlines of markers in view over the camera view");
}

ARSettings ReadARSettings(const Settings& settings) {
    ARSettings out;
    out.camera = settings.Text(CameraKey);
    out.gracePeriodSeconds = settings.Real(GracePeriodKey);
    out.showMarkerOutlines = settings.Switch(OutlinesKey);
    return out;
}

Result<MarkerTracking> CreateMarkerTracking(const ARSettings& settings) {
    // The finiteness test is needed because NaN < 0 is false. The setting's upper limit of 10
    // seconds is not applied to values passed in directly.
    if (!std::isfinite(settings.gracePeriodSeconds) || settings.gracePeriodSeconds < 0) {
        return Error("the grace period must be zero or more seconds");
    }
    auto parsed = ParseCameraSelection(settings.camera);
    if (!parsed) {
        return std::move(parsed).Failure();
    }
    MarkerTracking out;
    std::unique_ptr<ICameraSource> source = CreateCameraSource(parsed.Value());
    std::unique_ptr<IFrameFeed> feed;
    if (std::holds_alternative<SyntheticSelection>(parsed.Value())) {
        // Taken before the move, since the feed and then the engine own the source; the pointer is
        // valid only as long as they live. The unchecked cast relies on CreateCameraSource
        // answering this selection with a SyntheticCameraSource.
        out.synthetic = static_cast<SyntheticCameraSource*>(source.get());
        feed = std::make_unique<InlineFrameFeed>(std::move(source));
    } else {
        feed = std::make_unique<CaptureThread>(std::move(source));
    }
    // The confidence margin has no setting of its own and keeps its default.
    TrackingSettings tracking;
    tracking.gracePeriodSeconds = settings.gracePeriodSeconds;
    tracking.showMarkerOutlines = settings.showMarkerOutlines;
    out.engine =
        std::make_unique<MarkerTrackingEngine>(std::move(feed), std::make_unique<VideoMarkerDetector>(), tracking);
    return out;
}

void InstallMarkerTracking(World& world, MarkerTrackingEngine& engine) {
    // The engine cannot be copied, so the world works with the caller's object, which must outlive
    // that use.
    world.AddSystem(FramePhase::Progress, engine);
    world.Services().Set<IMarkerTracking>(engine);
}

void RegisterARComponents(ComponentRegistry& registry) {
    registry.Register<Trackable>("Trackable");
    registry.Register<ARCamera>("ARCamera");
}

}  // namespace engine
