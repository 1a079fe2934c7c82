/*
 * Sends JSON commands through a drive session and checks their effect on a desktop device and a
 * synthetic camera. The fixture registers the device commands on the session with that device and
 * camera, so a test can command on one side and observe on the other. Good commands are checked
 * through the device's own permissions, location and camera frames, bad ones through the answer.
 */
#include "app/Main/DeviceDriveCommands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/Main/ClientSettings.h"
#include "engine/ar/AprilTagDetector.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/front/FrameStepper.h"
#include "engine/ui/UiSystem.h"

namespace {

struct DeviceDriveCommandsTest : ::testing::Test {
    engine::SettingsTable table;
    // Settings and device start empty because both depend on the table, which is filled only in
    // the constructor body.
    std::optional<engine::Settings> settings;
    std::unique_ptr<engine::DesktopDevice> device;
    // Members are built in declaration order, and each of world, ui, stepper and session takes an
    // earlier one, so this order must stay.
    engine::VirtualClock clock;
    engine::World world{clock, 1};
    engine::UiSystem ui{world};
    engine::FrameStepper stepper{world, ui, &clock};
    engine::DriveSession session{stepper, nullptr, std::filesystem::temp_directory_path()};
    engine::SyntheticCameraSource synthetic;

    DeviceDriveCommandsTest() {
        app::RegisterClientSettings(table);
        settings = engine::Settings::Defaults(table);
        device = std::make_unique<engine::DesktopDevice>(*settings, [] { return true; });
        app::AddDeviceDriveCommands(session, *device, &synthetic, nullptr);
    }

    // Goes through text both ways, as Execute takes and returns a string; an answer that is not
    // JSON throws and fails the test.
    nlohmann::json Drive(const nlohmann::json& command) { return nlohmann::json::parse(session.Execute(command.dump())); }
};

TEST_F(DeviceDriveCommandsTest, MovingTheDeviceGivesAFixAndTheLocationPermission) {
    EXPECT_FALSE(device->permissions->IsGranted(engine::DevicePermission::Location)) << "no provider configured";
    EXPECT_TRUE(Drive({{"cmd", "position"}, {"latitude", 52.25}, {"longitude", 21.0}})["ok"]);
    // The position is set before location is started, and the reading after the start must still
    // carry it.
    device->location->Start({});
    const auto reading = device->location->LastReading();
    EXPECT_DOUBLE_EQ(reading.latitude, 52.25);
    EXPECT_DOUBLE_EQ(reading.longitude, 21.0);
    EXPECT_TRUE(device->permissions->IsGranted(engine::DevicePermission::Location));
}

TEST_F(DeviceDriveCommandsTest, PermissionsAreRevokedAndGrantedAgainAndReadBack) {
    ASSERT_TRUE(device->permissions->IsGranted(engine::DevicePermission::Camera));
    EXPECT_TRUE(Drive({{"cmd", "permission"}, {"name", "camera"}, {"granted", false}})["ok"]);
    EXPECT_FALSE(device->permissions->IsGranted(engine::DevicePermission::Camera));
    EXPECT_EQ(Drive({{"cmd", "devices"}})["permissions"]["camera"], false);
    EXPECT_TRUE(Drive({{"cmd", "permission"}, {"name", "camera"}, {"granted", true}})["ok"]);
    EXPECT_TRUE(device->permissions->IsGranted(engine::DevicePermission::Camera));

    // Without a position the location permission would read false, as no provider is configured.
    Drive({{"cmd", "position"}, {"latitude", 52.25}, {"longitude", 21.0}});
    device->location->Start({});
    const auto devices = Drive({{"cmd", "devices"}});
    EXPECT_TRUE(devices["ok"]);
    EXPECT_EQ(devices["permissions"], (nlohmann::json{{"camera", true}, {"location", true}}));
    EXPECT_EQ(devices["running"], (nlohmann::json{{"tracking", false}, {"location", true}})) << "no tracking engine";
    device->location->Stop();
    EXPECT_EQ(Drive({{"cmd", "devices"}})["running"]["location"], false);
}

TEST_F(DeviceDriveCommandsTest, PlacedMarkersAreFilmedByTheSyntheticCamera) {
    // The tag is drawn into the camera's picture and then found by the real detector, so the id
    // must survive the drawing, the rotation and the detection.
    EXPECT_TRUE(Drive({{"cmd", "markers"},
                       {"markers", {{{"id", 7}, {"x", 320}, {"y", 240}, {"size", 160}, {"rotation", 15}}}}})["ok"]);
    ASSERT_TRUE(synthetic.Open());
    auto frame = synthetic.Grab();
    ASSERT_TRUE(frame.has_value());
    engine::AprilTagDetector detector;
    const auto found = detector.Detect(frame->luma);
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].id, 7);
}

TEST_F(DeviceDriveCommandsTest, BadCommandsAreRefusedWithAReason) {
    // In order: latitude beyond 90, latitude as text, an unknown permission, no granted value, a
    // fractional id, a size of zero, and markers that are not a list.
    const nlohmann::json refused[] = {
        {{"cmd", "position"}, {"latitude", 91}, {"longitude", 0}},
        {{"cmd", "position"}, {"latitude", "north"}, {"longitude", 0}},
        {{"cmd", "permission"}, {"name", "microphone"}, {"granted", true}},
        {{"cmd", "permission"}, {"name", "camera"}},
        {{"cmd", "markers"}, {"markers", {{{"id", 2.5}, {"x", 1}, {"y", 1}, {"size", 10}}}}},
        {{"cmd", "markers"}, {"markers", {{{"id", 1}, {"x", 1}, {"y", 1}, {"size", 0}}}}},
        {{"cmd", "markers"}, {"markers", "all"}},
    };
    for (const auto& command : refused) {
        const auto answer = Drive(command);
        EXPECT_FALSE(answer["ok"]) << command;
        // value() yields an empty string when the key is absent, so a missing reason fails just
        // like an empty one.
        EXPECT_FALSE(answer.value("error", "").empty()) << command;
    }
    // A refused position must leave no trace: the reading is still at 0, not 91.
    EXPECT_DOUBLE_EQ(device->location->LastReading().latitude, 0.0);
}

}  // namespace
