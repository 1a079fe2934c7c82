#pragma once
// The device services of a desktop client, built from the settings and owned
// together: application facts, the URL opener, the location service, the
// permissions and the date and number cultures. Install() makes them findable
// through a world's service locator; the DesktopDevice must outlive every
// world it is installed in. `cameraAvailable` answers whether the configured camera
// source can be opened (see CameraSourceCheck).

#include <functional>
#include <memory>

#include "engine/core/ServiceLocator.h"
#include "engine/device/ApplicationFacts.h"
#include "engine/device/DeviceServices.h"
#include "engine/device/NumberCulture.h"
#include "engine/device/UrlOpener.h"

namespace engine {

class DesktopDevice {
public:
    DesktopDevice(const Settings& settings, std::function<bool()> cameraAvailable)
        : location(MakeLocationService(settings)),
          permissions(MakeDesktopPermissions(settings, std::move(cameraAvailable), *location)),
          dates(MakeDateCulture(settings)),
          numbers(CultureName(settings)) {}
    DesktopDevice(const DesktopDevice&) = delete;
    DesktopDevice& operator=(const DesktopDevice&) = delete;

    void Install(ServiceLocator& services) {
        services.Set<IApplicationFacts>(facts);
        services.Set<IUrlOpener>(urlOpener);
        services.Set<ILocationService>(*location);
        services.Set<IDevicePermissions>(*permissions);
        services.Set<IDateCulture>(*dates);
        services.Set<INumberCulture>(numbers);
    }

    BuildApplicationFacts facts;
    SystemUrlOpener urlOpener;
    std::unique_ptr<LocationService> location;
    std::unique_ptr<DesktopPermissions> permissions;
    std::unique_ptr<IcuDateCulture> dates;
    IcuNumberCulture numbers;
};

}  // namespace engine
