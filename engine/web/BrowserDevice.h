#pragma once
// The device services of the browser build, owned together like the
// desktop's and installed the same way: application facts, links through
// window.open, the position from navigator.geolocation, the camera and
// position permissions from the Permissions API, and the date and number
// cultures from Intl (a browser has no ICU).

#include <memory>
#include <optional>
#include <string>

#include "engine/core/ServiceLocator.h"
#include "engine/device/ApplicationFacts.h"
#include "engine/device/DateCulture.h"
#include "engine/device/Location.h"
#include "engine/device/NumberCulture.h"
#include "engine/device/Permissions.h"
#include "engine/device/UrlOpener.h"

namespace engine {

// Opens allowed links in a new tab that gets no handle on the game's tab.
class BrowserUrlOpener final : public IUrlOpener {
public:
    bool Open(std::string_view url) override;
};

// Granted as the Permissions API says (or while the camera stream is live);
// Request asks again the one way a page can: by asking for the camera or a
// position, which shows the browser's prompt unless the user blocked it.
class BrowserPermissions final : public IDevicePermissions {
public:
    bool IsGranted(DevicePermission permission) const override;
    void Request(DevicePermission permission) override;
};

// navigator.geolocation.watchPosition while open; each new fix once.
class BrowserLocationProvider final : public ILocationProvider {
public:
    bool Open() override;
    void Close() override;
    std::optional<LocationReading> Poll() override;
};

class IntlDateCulture final : public IDateCulture {
public:
    // ISO 8601 texts and numeric dates in the browser's culture, with an
    // optional 24-hour time; the written-out forms are not read.
    std::optional<DateTime> Parse(std::string_view text) const override;
};

class IntlNumberCulture final : public INumberCulture {
public:
    IntlNumberCulture();
    std::string MinusSign() const override { return minusSign; }

private:
    std::string minusSign;
};

class BrowserDevice {
public:
    BrowserDevice() : location(std::make_unique<BrowserLocationProvider>()) {}
    BrowserDevice(const BrowserDevice&) = delete;
    BrowserDevice& operator=(const BrowserDevice&) = delete;

    void Install(ServiceLocator& services) {
        services.Set<IApplicationFacts>(facts);
        services.Set<IUrlOpener>(urlOpener);
        services.Set<ILocationService>(location);
        services.Set<IDevicePermissions>(permissions);
        services.Set<IDateCulture>(dates);
        services.Set<INumberCulture>(numbers);
    }

    BuildApplicationFacts facts;
    BrowserUrlOpener urlOpener;
    LocationService location;
    BrowserPermissions permissions;
    IntlDateCulture dates;
    IntlNumberCulture numbers;
};

}  // namespace engine
