/*
 * Picks the checker at compile time and hands it the matching platform service. A missing service
 * is logged here once per creation, and the checker is still made, because each of the three
 * accepts null and then reports both permissions as missing.
 */
#include "app/Core/PermissionHandlers/PlatformPermissionsChecker.h"

#include "app/Core/PermissionHandlers/AndroidPermissionsChecker.h"
#include "app/Core/PermissionHandlers/DesktopPermissionsChecker.h"
#include "app/Core/PermissionHandlers/IosPermissionsChecker.h"
#include "engine/core/Log.h"

namespace app {

namespace {

// Looks the service up by type; what only words the warning. Null is passed on to the caller.
template <class Service>
Service* Required(const engine::ServiceLocator& services, const char* what) {
    Service* service = services.Get<Service>();
    if (service == nullptr) {
        engine::Log::Warning(std::string("No ") + what + " is installed: no permission will be held");
    }
    return service;
}

}  // namespace

// The caller owns the checker, which keeps a plain pointer to the service, so the service must
// outlive it.
std::unique_ptr<PermissionsChecker> CreatePlatformPermissionsChecker(const engine::ServiceLocator& services) {
#if defined(MARKERPLAY_PLATFORM_ANDROID)
    return std::make_unique<AndroidPermissionsChecker>(
        Required<engine::IAndroidRuntimePermissions>(services, "Android runtime-permission service"));
#elif defined(MARKERPLAY_PLATFORM_IOS)
    return std::make_unique<IosPermissionsChecker>(
        Required<engine::IIosPermissionServices>(services, "iOS permission service"));
#else
    return std::make_unique<DesktopPermissionsChecker>(
        Required<engine::IDevicePermissions>(services, "device permission service"));
#endif
}

}  // namespace app
