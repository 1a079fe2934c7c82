/*
 * Checks how a camera maps screen pixels and canvas points to the world and back, which camera
 * counts as the main one, and which field values make a scene load fail. Each test hands JSON
 * objects to the fixture's Load, where an empty string means the scene was accepted, and then asks
 * the world or its components. The mapping depends on the window, so the screen size is set on ui
 * before points are converted.
 */
#include "engine/render/Camera.h"

#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

struct CameraTest : test::RenderFixture {};

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripAtTheCornersAndCentre) {
    ASSERT_EQ(Load("Game", R"({"name": "Camera", "components": [
        {"type": "Transform", "localPosition": [0, 0, -10]},
        {"type": "Camera", "orthographicSize": 5, "isMain": true}]})"), "");
    ui.SetScreenSize({1080, 1920});
    Camera* camera = Camera::Main(h.world);
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->Aspect(), 1080.0F / 1920.0F);

    // orthographicSize is half the view's height in world units, so the half width is 5 * 1080 /
    // 1920 = 2.8125.
    const float halfWidth = 5.0F * 1080.0F / 1920.0F;
    struct Case {
        Vector3 screen;
        Vector3 world;
    };
    // Screen y runs down while world y runs up, so screen (0, 0) is world (-2.8125, 5). A screen
    // point's z is its distance in front of the camera: from z -10, a 10 lands on world z 0 and a
    // 0 on the camera's own plane.
    const Case cases[] = {{{0, 0, 10}, {-halfWidth, 5, 0}},     {{1080, 0, 10}, {halfWidth, 5, 0}},
                          {{0, 1920, 10}, {-halfWidth, -5, 0}}, {{1080, 1920, 10}, {halfWidth, -5, 0}},
                          {{540, 960, 10}, {0, 0, 0}},          {{540, 960, 0}, {0, 0, -10}}};
    for (const Case& c : cases) {
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, "to world");
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, "to screen");
    }

    // A window half the size letter-boxes the same canvas: its pixels map to the same world.
    ui.SetScreenSize({540, 960});
    ExpectNear(camera->ScreenToWorldPoint({540, 960, 10}), {halfWidth, -5, 0}, "half-size window");
    // The 9:16 canvas fits 960 high as 540 wide, which leaves bars of (1000 - 540) / 2 = 230
    // pixels, so x 230 is the canvas's left edge.
    ui.SetScreenSize({1000, 960});
    ExpectNear(camera->ScreenToWorldPoint({230, 0, 10}), {-halfWidth, 5, 0}, "pillar-boxed window");

    // A camera turned about the view axis turns the world under it.
    camera->Object().GetTransform().SetLocalRotation(90);
    // Canvas units do not follow the window: x 540 is still the middle of 1080. The top centre, 5
    // units up, turns by 90 degrees to (-5, 0).
    ExpectNear(camera->CanvasToWorldPoint({540, 0, 10}), {-5, 0, 0}, "its up is world -x");
}

TEST_F(CameraTest, TheMainCameraIsTheFirstDrawingOneMarkedMain) {
    ASSERT_EQ(Load("Game", R"({"name": "Plain", "components": [{"type": "Camera"}]},
        {"name": "Off", "active": false, "components": [{"type": "Camera", "isMain": true}]},
        {"name": "Main", "components": [{"type": "Camera", "isMain": true}]})"), "");
    // Plain comes first but is not marked, and Off is marked but inactive, so both are passed
    // over.
    EXPECT_EQ(Camera::Main(h.world), Find("Main").GetComponent<Camera>());
    Find("Main").SetActive(false);
    // An unmarked camera is no fallback, so Plain is not returned although it is active.
    EXPECT_EQ(Camera::Main(h.world), nullptr);
}

TEST_F(CameraTest, BadCameraAndRendererFieldsRefuseTheScene) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"name": "C", "components": [{"type": "Camera", "orthographicSize": 0}]})",
         "file scenes/Bad.json: object C: field Camera.orthographicSize: must be above 0"},
        {R"({"name": "C", "components": [{"type": "Camera", "orthographicSize": -2}]})",
         "file scenes/Bad.json: object C: field Camera.orthographicSize: must be above 0"},
        {R"({"name": "C", "children": [{"name": "D", "components": [{"type": "Camera", "clearFlags": "skybox"}]}]})",
         "file scenes/Bad.json: object C/D: field Camera.clearFlags: expected \"solidColor\" or \"nothing\""},
        {R"({"name": "M", "components": [{"type": "MeshRenderer", "size": [1, 1, 0]}]})",
         "file scenes/Bad.json: object M: field MeshRenderer.size: every side must be above 0"},
        {R"({"name": "M", "components": [{"type": "Transform", "localRotation": [1, 2]}]})",
         "file scenes/Bad.json: object M: field Transform.localRotation: expected degrees about the view axis or expected an array of 3 numbers"},
        {R"({"name": "K", "components": [{"type": "Canvas", "camera": "M"}]}, {"name": "M"})",
         "file scenes/Bad.json: object K: field Canvas.camera: no "},
    };
    for (const auto& [objects, expected] : cases) {
        const std::string error = Load("Bad", objects);
        // Just the start of the message is compared, which lets the last case end at "no " and
        // leave the rest of the wording open.
        EXPECT_EQ(error.substr(0, std::string(expected).size()), expected) << objects;
        EXPECT_EQ(h.world.FindScene("Bad"), nullptr);
    }
}

}  // namespace
}  // namespace engine
