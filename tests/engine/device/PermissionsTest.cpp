#include "engine/device/Permissions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/device/ApplicationFacts.h"
#include "engine/device/CameraSourceCheck.h"
#include "engine/device/DesktopDevice.h"
#include "engine/device/DeviceServices.h"
#include "tests/support/SettingsLoads.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// A permission is held when its probe says the thing is available and it has not been revoked. The
// two are independent, so each is changed here while the other stays.
TEST(DesktopPermissionsTest, HeldWhileAvailableAndNotRevoked) {
    bool cameraWorks = true;
    bool locationConfigured = false;
    // The probes capture the flags by reference and are asked again at each check, so flipping a
    // flag below changes the answer without telling the permissions object.
    DesktopPermissions permissions([&] { return cameraWorks; }, [&] { return locationConfigured; });
    EXPECT_TRUE(permissions.IsGranted(DevicePermission::Camera));
    EXPECT_FALSE(permissions.IsGranted(DevicePermission::Location));

    // A request cannot make up for a missing provider; the answer changes once the probe does,
    // with no second request.
    permissions.Request(DevicePermission::Location);
    EXPECT_FALSE(permissions.IsGranted(DevicePermission::Location));
    locationConfigured = true;
    EXPECT_TRUE(permissions.IsGranted(DevicePermission::Location));

    permissions.Revoke(DevicePermission::Camera);
    // Requesting does not undo a revocation; that takes Grant.
    permissions.Request(DevicePermission::Camera);
    EXPECT_FALSE(permissions.IsGranted(DevicePermission::Camera));
    EXPECT_TRUE(permissions.IsGranted(DevicePermission::Location));
    permissions.Grant(DevicePermission::Camera);
    EXPECT_TRUE(permissions.IsGranted(DevicePermission::Camera));

    cameraWorks = false;  // unplugged
    EXPECT_FALSE(permissions.IsGranted(DevicePermission::Camera));
}

TEST(CameraSourceCheckTest, WhatCountsAsAnOpenableCamera) {
    test_support::TempFolder temp;
    const auto file = temp.Path() / "camera.mp4";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // checks. The content is not real video, so the check accepts a file without decoding it.
    std::ofstream(file) << "frames";
    EXPECT_TRUE(CameraSourceCheck::CanOpen("synthetic"));
    EXPECT_TRUE(CameraSourceCheck::CanOpen(file.string()));
    EXPECT_FALSE(CameraSourceCheck::CanOpen(""));
    EXPECT_FALSE(CameraSourceCheck::CanOpen("/nonexistent/video0"));
    EXPECT_FALSE(CameraSourceCheck::CanOpen("/dev/null"));  // a device, but no video capture
    EXPECT_TRUE(CameraSourceCheck::CanOpen(temp.Path().string())) << "a folder of recorded frames";
}

// Registers the device settings in a fresh table and returns the load result, which may be a
// failure. Callers that expect success unwrap it, and the test of bad values reads its error text.
SettingsLoad LoadDeviceSettings(std::vector<std::string> args) {
    SettingsTable table;
    RegisterDeviceSettings(table);
    return Settings::Load(table, args, {});
}

TEST(DeviceServicesTest, PermissionsFollowTheSettingsAndTheLocationProvider) {
    const Settings settings = test_support::SettingsOf(LoadDeviceSettings({"--deny-permission", "camera"}));
    // Declared before the permissions, and so destroyed after them, because they are built on this
    // service and must see its later changes.
    std::unique_ptr<LocationService> location = MakeLocationService(settings);
    std::unique_ptr<DesktopPermissions> permissions =
        MakeDesktopPermissions(settings, CameraSourceCheck("synthetic"), *location);
    EXPECT_FALSE(permissions->IsGranted(DevicePermission::Camera));
    EXPECT_FALSE(permissions->IsGranted(DevicePermission::Location));

    // Giving the service a position is enough for the location permission to be held; no Grant is
    // needed, unlike the camera, which the settings denied.
    location->SetFixedPosition(52.0, 21.0);
    permissions->Grant(DevicePermission::Camera);
    EXPECT_TRUE(permissions->IsGranted(DevicePermission::Camera));
    EXPECT_TRUE(permissions->IsGranted(DevicePermission::Location));
}

TEST(DeviceServicesTest, APositionFlagGivesAFixedLocation) {
    // The space after the comma is deliberate input: the parser must accept it.
    const Settings settings = test_support::SettingsOf(LoadDeviceSettings({"--position", "52.25, 21.0"}));
    std::unique_ptr<LocationService> location = MakeLocationService(settings);
    location->Start({});
    EXPECT_DOUBLE_EQ(location->LastReading().latitude, 52.25);
    EXPECT_DOUBLE_EQ(location->LastReading().longitude, 21.0);
}

TEST(DeviceServicesTest, BadDeviceSettingsAreRefused) {
    // In order: a latitude above 90, a missing longitude, a longitude that is not a number, a port
    // above 65535 and an unknown permission name.
    for (auto [args, expected] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--position", "91,0"}, "--position: must be latitude,longitude"},
             {{"--position", "52.25"}, "--position: must be latitude,longitude"},
             {{"--position", "52.25,abc"}, "--position: must be latitude,longitude"},
             {{"--gpsd", "localhost:99999"}, "--gpsd: must be HOST or HOST:PORT"},
             {{"--deny-permission", "microphone"}, "--deny-permission: must be camera, location or camera,location"},
         }) {
        const SettingsLoad load = LoadDeviceSettings(args);
        // Looks for the expected text inside the error, so the message may carry more around it.
        EXPECT_NE(test_support::ErrorText(load).find(expected), std::string::npos) << test_support::Outcome(load);
    }
}

TEST(DesktopDeviceTest, InstallsEveryServiceUnderItsInterface) {
    const Settings settings =
        test_support::SettingsOf(LoadDeviceSettings({"--position", "52.25,21.0", "--locale", "pl_PL"}));
    // Declared before the locator because it owns the services installed there, as the location
    // comparison below shows.
    DesktopDevice device(settings, CameraSourceCheck("synthetic"));
    ServiceLocator services;
    device.Install(services);
    // Stops the test here on null, since the next line calls through the pointer.
    ASSERT_NE(services.Get<IDevicePermissions>(), nullptr);
    EXPECT_TRUE(services.Get<IDevicePermissions>()->IsGranted(DevicePermission::Location));
    // The date is ambiguous on purpose: the Polish locale reads the day first and gives April,
    // while a month-first reading would give 3.
    EXPECT_EQ(services.Get<IDateCulture>()->Parse("03/04/2019")->month, 4);
    EXPECT_EQ(services.Get<ILocationService>(), device.location.get());
    EXPECT_NE(services.Get<IApplicationFacts>(), nullptr);
    EXPECT_NE(services.Get<IUrlOpener>(), nullptr);
}

TEST(ApplicationFactsTest, TheBuildVersionIsDottedNumbers) {
    const std::string version = BuildApplicationFacts().Version();
    EXPECT_FALSE(version.empty());
    // With the characters limited to digits and dots, and no dot at either end, 1.2.0 passes while
    // v1.2 and 1.2. do not.
    EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << version;
    EXPECT_NE(version.front(), '.');
    EXPECT_NE(version.back(), '.');
}

}  // namespace
}  // namespace engine
