// The permissions checkers' transitions, the platform checkers over fakes of
// their system services, and the controller with its dependents in a scene on
// the desktop checker over fake device permissions.

#include <gtest/gtest.h>

#include "app/Core/PermissionHandlers/AndroidPermissionsChecker.h"
#include "app/Core/PermissionHandlers/IosPermissionsChecker.h"
#include "app/Core/PermissionsController.h"
#include "app/Core/PermissionsDependent/ARTrackingService.h"
#include "app/Core/PermissionsDependent/LocalizationService.h"
#include "app/ReferencesSystem/ReferencesParent.h"
#include "engine/ar/ARCamera.h"
#include "engine/ar/IMarkerTracking.h"
#include "engine/device/Location.h"
#include "engine/device/Permissions.h"
#include "fixtures/SetField.h"
#include "fixtures/StartUpFakes.h"
#include "tests/engine/core/Harness.h"

namespace app {
namespace {

using fixtures::SetField;

// Supplies just the two permission answers; the state that Check works out from them, and the
// grant and loss flags, come from the base class under test.
class ScriptedChecker final : public PermissionsChecker {
public:
    bool HasCameraPermission() override { return camera; }
    bool HasLocationPermission() override { return location; }
    bool camera = true;
    bool location = true;
};

// One row of the script: the permissions held when Check runs, then what the checker must report
// straight after it.
struct CheckStep {
    bool camera;
    bool location;
    PermissionType lacking;
    bool granted;  // HaveBeenGranted after the check
    bool lost;     // HaveBeenLost after the check
};

TEST(PermissionsChecker, ReportsAGrantOnlyOnTheWayInAndALossOnlyOnTheWayOut) {
    // The rows run on one checker, so each result depends on the row before. Row 2 is a grant
    // because row 1 lacked both, and row 3 repeats it without a new grant. Row 4 loses the
    // location and is a loss; row 5 loses the camera too, but as something was already lacking it
    // is no second loss. Row 6 is a grant again.
    const CheckStep steps[] = {
        {false, true, PermissionType::Camera, false, false},
        {false, false, PermissionType::Camera | PermissionType::Location, false, false},
        {true, true, PermissionType::None, true, false},
        {true, true, PermissionType::None, false, false},
        {true, false, PermissionType::Location, false, true},
        {false, false, PermissionType::Camera | PermissionType::Location, false, false},
        {true, true, PermissionType::None, true, false},
    };
    ScriptedChecker checker;
    int index = 0;
    for (const auto& step : steps) {
        checker.camera = step.camera;
        checker.location = step.location;
        checker.Check();
        EXPECT_EQ(checker.GetLackingPermissionType(), step.lacking) << "check " << index;
        EXPECT_EQ(checker.HaveBeenGranted(), step.granted) << "check " << index;
        EXPECT_EQ(checker.HaveBeenLost(), step.lost) << "check " << index;
        EXPECT_EQ(checker.AreGranted(), step.lacking == PermissionType::None) << "check " << index;
        ++index;
    }
    // A fresh checker has no earlier check to compare with, so its starting state must count as
    // not granted for this grant to be reported.
    ScriptedChecker first;
    first.Check();
    EXPECT_TRUE(first.HaveBeenGranted()) << "the first check that finds nothing missing is a grant";
}

TEST(AndroidPermissionsChecker, AsksTheRuntimeServiceByTheAndroidNamesCameraFirst) {
    engine::FakeAndroidRuntimePermissions system;
    AndroidPermissionsChecker checker(&system);
    checker.Check();
    EXPECT_EQ(checker.GetLackingPermissionType(), PermissionType::Camera | PermissionType::Location);
    checker.RequestPermissions();
    EXPECT_EQ(system.requests,
              (std::vector<std::string>{"android.permission.CAMERA", "android.permission.ACCESS_FINE_LOCATION"}));

    // The camera is granted with no Check before the next request, so the request has to go by
    // what the system holds now and not by the last check's result.
    system.granted["android.permission.CAMERA"] = true;
    // Emptied so that the next comparison sees the second round alone; otherwise the two names
    // from the first round would still be in the list.
    system.requests.clear();
    checker.RequestPermissions();
    EXPECT_EQ(system.requests, (std::vector<std::string>{"android.permission.ACCESS_FINE_LOCATION"}));
    system.granted["android.permission.ACCESS_FINE_LOCATION"] = true;
    checker.Check();
    EXPECT_TRUE(checker.HaveBeenGranted());

    // Without a service both permissions count as missing, and a request does nothing harmful: the
    // checker has to tolerate the null pointer in both calls.
    AndroidPermissionsChecker unbound(nullptr);
    unbound.Check();
    unbound.RequestPermissions();
    EXPECT_EQ(unbound.GetLackingPermissionType(), PermissionType::Camera | PermissionType::Location);
}

TEST(IosPermissionsChecker, RequestsOnlyTheCameraAuthorization) {
    engine::FakeIosPermissionServices system;
    IosPermissionsChecker checker(&system);
    checker.Check();
    checker.RequestPermissions();
    EXPECT_EQ(system.cameraRequests, 1);
    system.camera = true;
    checker.Check();
    // Now the location alone is missing. This second request must leave the camera count at 1,
    // both because the camera is held and because there is no request for location services.
    checker.RequestPermissions();
    EXPECT_EQ(checker.GetLackingPermissionType(), PermissionType::Location);
    EXPECT_EQ(system.cameraRequests, 1) << "location services cannot be asked for";
    system.locationServices = true;
    checker.Check();
    EXPECT_TRUE(checker.HaveBeenGranted());
}

// Stands in for the marker tracking service. Initialize, Shutdown and the focus setting go into
// one journal, so tests can compare their order; the handler calls are accepted and ignored.
class FakeMarkerTracking final : public engine::IMarkerTracking {
public:
    bool Initialize() override {
        journal.emplace_back("initialize");
        running = true;
        return true;
    }
    void Shutdown() override {
        journal.emplace_back("shutdown");
        running = false;
    }
    bool IsRunning() const override { return running; }
    void SetContinuousAutoFocus(bool enabled) override { journal.push_back(enabled ? "focus on" : "focus off"); }
    void AddHandler(int, engine::ITrackingStateHandler&, std::weak_ptr<const void>) override {}
    void RemoveHandler(int, engine::ITrackingStateHandler&) override {}
    std::shared_ptr<const engine::CameraFrame> LatestFrame() const override { return nullptr; }
    const std::vector<engine::MarkerDetection>& MarkersInView() const override { return none; }
    bool ShowsMarkerOutlines() const override { return false; }

    std::vector<std::string> journal;
    bool running = false;

private:
    // MarkersInView returns a reference, so the empty list has to be a member that lives as long
    // as the fake.
    std::vector<engine::MarkerDetection> none;
};

// The services scene: the controller, the location and AR services and a
// login-like grant dependent in one group, the UI fakes and the AR camera view
// in another; the desktop checker reads fake device permissions.
struct PermissionsScene : ::testing::Test {
    // Implements the grant interface and no loss interface, as the login does. A revoked
    // permission therefore leaves its count alone, while each grant told by the controller adds
    // one.
    struct GrantCounter final : engine::Component, IPermissionsGrantDependent {
        void HandlePermissionsGrant() override { ++grants; }
        int grants = 0;
    };

    test::Harness harness;
    engine::FakeDevicePermissions device;
    engine::FakeLocationService location;
    FakeMarkerTracking tracking;
    fixtures::RecordingStartUpUi* ui = nullptr;
    engine::ARCamera* camera = nullptr;
    PermissionsController* controller = nullptr;
    GrantCounter* login = nullptr;

    PermissionsScene() {
        // The fake services are registered before the scene is activated, so components that look
        // them up when they start find them.
        harness.world.Services().Set<engine::IDevicePermissions>(device);
        harness.world.Services().Set<engine::ILocationService>(location);
        harness.world.Services().Set<engine::IMarkerTracking>(tracking);
        ui = &fixtures::AddInNewGroup<fixtures::RecordingStartUpUi>(harness.scene, "UI");
        // The camera sits on a child of the UI object, and the AR service is pointed at the "UI"
        // group below, so the search for it has to reach into children.
        camera = &ui->Object().CreateChild("ArPanel").AddComponent<engine::ARCamera>();
        controller = &fixtures::AddInNewGroup<PermissionsController>(harness.scene, "SERVICES");
        engine::SceneObject& services = controller->Object();
        SetField(*controller, "presentersParentId", std::string("UI"));
        // The controller's dependents are in its own group: the location service, the AR service
        // and the grant counter are added to the same object.
        SetField(*controller, "permissionsDependentParentId", std::string("SERVICES"));
        services.AddComponent<LocalizationService>();
        SetField(services.AddComponent<ARTrackingService>(), "cameraParentId", std::string("UI"));
        login = &services.AddComponent<GrantCounter>();
        // The scene is activated and runs one frame before a test body begins, so the components
        // are up but no version has been accepted yet.
        harness.world.Activate(harness.scene);
        harness.Frame();
    }
};

// A missing camera would cause a request and a presentation if checks ran. Five frames without
// either show that the controller stays disabled until HandleSuccessfulValidation is called.
TEST_F(PermissionsScene, NothingIsCheckedBeforeTheVersionIsAccepted) {
    device.camera = false;
    harness.Frames(5);
    EXPECT_EQ(device.cameraRequests, 0);
    EXPECT_TRUE(ui->journal.empty());
    EXPECT_FALSE(controller->IsEnabled());
}

TEST_F(PermissionsScene, BothHeldAtValidationStartsEveryGrantDependentOnceAndTheFramesAfterSayNothing) {
    // With both permissions held, this call leads to one notification; the three frames after it
    // find no change and must not add another.
    controller->HandleSuccessfulValidation();
    harness.Frames(3);
    EXPECT_EQ(login->grants, 1);
    EXPECT_EQ(location.starts, 1);
    EXPECT_EQ(location.lastRequest.desiredAccuracy, 10);
    EXPECT_EQ(location.lastRequest.updateDistance, 10);
    EXPECT_EQ(tracking.journal, (std::vector<std::string>{"initialize", "focus on"}));
    EXPECT_TRUE(camera->Enabled());
    EXPECT_TRUE(ui->journal.empty());

    // No frame runs between this call and the expectation, so the notification has to happen
    // inside the call itself. It repeats although nothing was lost in between.
    controller->HandleSuccessfulValidation();
    EXPECT_EQ(login->grants, 2) << "a second accepted version notifies again";
}

TEST_F(PermissionsScene, MissingLocationIsPresentedAskedForEveryFrameAndItsGrantToldOnce) {
    device.location = false;
    controller->HandleSuccessfulValidation();
    // The journal is read before any frame, so the missing permission is presented within the
    // call. The text holds the numeric value of the lacking type, 2 for the location alone.
    EXPECT_EQ(ui->journal, (std::vector<std::string>{"lacking 2"}));
    harness.Frames(3);
    // Asking is repeated each frame while the permission is missing: three frames, three requests.
    // The presentation was made once.
    EXPECT_EQ(device.locationRequests, 3);
    EXPECT_EQ(device.cameraRequests, 0);
    EXPECT_EQ(login->grants, 0);
    // The first of these frames notices the grant and tells the dependents; the other two add
    // nothing. The requests stay at 3 because nothing is lacking any more.
    device.location = true;
    harness.Frames(3);
    EXPECT_EQ(login->grants, 1);
    EXPECT_EQ(device.locationRequests, 3);
}

TEST_F(PermissionsScene, BothMissingArePresentedAsThree) {
    device.camera = false;
    device.location = false;
    controller->HandleSuccessfulValidation();
    harness.Frame();
    // The types combine as flags: camera 1 and location 2 give 3, so both are reported in one
    // presentation and not in two.
    EXPECT_EQ(ui->journal, (std::vector<std::string>{"lacking 3"}));
    EXPECT_EQ(device.cameraRequests, 1);
    EXPECT_EQ(device.locationRequests, 1);
}

TEST_F(PermissionsScene, ARevokedCameraStopsTheServicesThenPresentsAndARegrantStartsEverythingAgain) {
    controller->HandleSuccessfulValidation();
    harness.Frame();
    // The loss is noticed by the controller's own check in the next frame; no call from the test
    // announces it.
    device.camera = false;
    harness.Frame();
    EXPECT_EQ(location.stops, 1);
    EXPECT_FALSE(location.running);
    // Losing the camera alone also stops the location service: the loss goes to every loss
    // dependent, whichever permission is missing.
    EXPECT_EQ(tracking.journal.back(), "shutdown");
    EXPECT_FALSE(camera->Enabled());
    EXPECT_EQ(ui->journal, (std::vector<std::string>{"lacking 1"}));
    EXPECT_EQ(login->grants, 1) << "the login is no loss dependent";

    harness.Frames(2);
    EXPECT_EQ(ui->journal.size(), 1U) << "a loss is presented once";
    // After a loss the next complete check is a grant again, so every dependent starts a second
    // time, which takes the counters from 1 to 2.
    device.camera = true;
    harness.Frame();
    EXPECT_EQ(login->grants, 2);
    EXPECT_EQ(location.starts, 2);
    EXPECT_TRUE(tracking.running);
    EXPECT_TRUE(camera->Enabled());
}

}  // namespace
}  // namespace app
