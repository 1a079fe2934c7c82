#pragma once
// Builds the marker-tracking engine from the client's settings.
//
//   ARSettings              what the settings file and flags decide
//   RegisterARSettings      ar.camera (--camera), ar.gracePeriod (--ar-grace-period),
//                           ar.showMarkerOutlines (--ar-outlines)
//   ReadARSettings          the three, once the settings are loaded
//   CreateMarkerTracking    the engine over the chosen camera, or why it cannot be built
//   InstallMarkerTracking   steps it with the frame loop and offers it to components
//   RegisterARComponents    "Trackable" and "ARCamera" for scene files

#include <memory>
#include <string>

#include "engine/ar/MarkerTrackingEngine.h"
#include "engine/ar/RecordedClipSource.h"
#include "engine/ar/SyntheticCameraSource.h"
#include "engine/core/Result.h"
#include "engine/settings/Settings.h"

namespace engine {

class ComponentRegistry;

struct ARSettings {
    // See CameraSelection.h; the --camera flag. Written as a plain device path so
    // that the permission check, which opens the same text, agrees with it.
    std::string camera = "/dev/video0";
    double gracePeriodSeconds = 0.3;
    bool showMarkerOutlines = false;
};

void RegisterARSettings(SettingsTable& table);
ARSettings ReadARSettings(const Settings& settings);

struct MarkerTracking {
    std::unique_ptr<MarkerTrackingEngine> engine;
    // The synthetic camera when one was chosen, for the drive protocol to place
    // markers in; owned by the engine.
    SyntheticCameraSource* synthetic = nullptr;
};

// A synthetic camera is grabbed on the frame-loop thread, so that scripted runs
// are repeatable; devices and clips get a capture thread.
Result<MarkerTracking> CreateMarkerTracking(const ARSettings& settings);

// The engine must outlive every scene of the world.
void InstallMarkerTracking(World& world, MarkerTrackingEngine& engine);

void RegisterARComponents(ComponentRegistry& registry);

}  // namespace engine
