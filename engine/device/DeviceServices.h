#pragma once
// The device settings and the services the composition builds from them.
//
//   RegisterDeviceSettings(table)   --position, --gpsd, --locale, --deny-permission
//   MakeLocationService(settings)   fixed position, else gpsd, else no provider
//   MakeDesktopPermissions(...)     with the revocations the settings ask for
//   CultureName(settings)           --locale, else the environment's culture
//   MakeDateCulture(settings)       dates by that culture
//   ParsePosition("52.23,21.01")    latitude and longitude, range-checked

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/device/DateCulture.h"
#include "engine/device/Location.h"
#include "engine/device/Permissions.h"
#include "engine/settings/Settings.h"

namespace engine {

void RegisterDeviceSettings(SettingsTable& table);

std::optional<std::pair<double, double>> ParsePosition(std::string_view text);

std::unique_ptr<LocationService> MakeLocationService(const Settings& settings);

// The location permission follows whether `location` has a provider, so a
// position set later by the drive protocol grants it.
std::unique_ptr<DesktopPermissions> MakeDesktopPermissions(const Settings& settings,
                                                           std::function<bool()> cameraAvailable,
                                                           const LocationService& location);

std::string CultureName(const Settings& settings);

std::unique_ptr<IcuDateCulture> MakeDateCulture(const Settings& settings);

}  // namespace engine
