/*
 * Runs a scene under JSON commands and checks that world objects can be read, listed and tapped.
 * Drive() sends a command to the session and parses its answer; the session works on the stepper,
 * which shares the world and clock of the render fixture. Catcher plays the part of game code and
 * destroys what a lone touch hits. The steps of the test build on each other: finger 4 stays down
 * across several commands, and the last tap removes the object.
 */
#include <nlohmann/json.hpp>

#include "engine/front/DriveSession.h"
#include "engine/front/FrameStepper.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

// Catches what a single touch that began this frame lands on, through the
// main camera and a box query, as a touch game does.
class Catcher final : public Component {
public:
    std::vector<std::string> caught;

protected:
    void Update() override {
        const auto* input = World().Services().Get<engine::Input>();
        // A second finger makes the count 2 and ends the update here, even when that finger has
        // just gone down.
        if (input->TouchCount() != 1 || input->Touches()[0].phase != TouchPhase::Began) return;
        const Camera* camera = Camera::Main(World());
        const Vector2 screen = input->Touches()[0].position;
        const Vector3 point = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        // The box is 1000 deep, so the package at z 0 is hit although the camera stands at z -10;
        // layer 8 is the package's own.
        for (Collider* collider : World().Services().Get<Physics>()->OverlapBox(point, {0.5F, 0.5F, 1000}, {},
                                                                                 LayerBit(8))) {
            caught.push_back(collider->Object().Name());
            World().Destroy(collider->Object());
        }
    }
};

// Members are built in the order declared, so the stepper exists when the session is made from it.
struct DriveWorld : test::RenderFixture {
    Physics physics{h.world};
    FrameStepper stepper{h.world, ui, &h.clock};
    DriveSession session{stepper, nullptr, content};

    nlohmann::json Drive(const nlohmann::json& command) { return nlohmann::json::parse(session.Execute(command.dump())); }
};

TEST_F(DriveWorld, WorldObjectsCanBeReadListedAndTapped) {
    // Both registrations must come before Load, which refuses a scene with an unknown component
    // type.
    RegisterPhysicsComponents(registry);
    registry.Register<Catcher>("Catcher");
    ASSERT_EQ(Load("Packages", R"(
        {"name": "Camera", "components": [
            {"type": "Transform", "localPosition": [0, 0, -10]}, {"type": "Camera", "isMain": true}]},
        {"name": "System", "components": [{"type": "Catcher"}]},
        {"name": "Package", "layer": 8, "components": [
            {"type": "Transform", "localPosition": [1, 2.5, 0], "localRotation": [0, 0, 90]},
            {"type": "BoxCollider"}, {"type": "MeshRenderer"}]},
        {"name": "Offscreen", "layer": 8, "components": [
            {"type": "Transform", "localPosition": [40, 0, 0]}, {"type": "MeshRenderer"}]})"), "");
    stepper.Step();

    const auto state = Drive({{"cmd", "state"}, {"path", "Package"}});
    ASSERT_TRUE(state["ok"]) << state.dump();
    EXPECT_EQ(state["layer"], 8);
    EXPECT_NEAR(state["position"][1].get<float>(), 2.5F, 1e-4);
    EXPECT_NEAR(state["rotation"][2].get<float>(), 90.0F, 1e-3);
    EXPECT_EQ(state["collider"]["isTrigger"], false);
    EXPECT_TRUE(state["visible"]);
    // A unit box at (1, 2.5) through a camera of size 5: 192 canvas units a world unit.
    const auto rect = state["screenRect"];
    // The left edge, 1 - 0.5 = 0.5 units right of the centre, gives 636; the top edge, 2.5 + 0.5 =
    // 3 units up, gives 384.
    EXPECT_NEAR(rect[0].get<float>(), 540 + 0.5 * 192, 0.5);
    EXPECT_NEAR(rect[1].get<float>(), 960 - 3.0 * 192, 0.5);
    EXPECT_NEAR(rect[2].get<float>(), 192, 0.5);

    const auto visible = Drive({{"cmd", "visible"}});
    // Offscreen at x 40 is left out: the view reaches 540 / 192 = 2.8 units to either side.
    ASSERT_EQ(visible["world"].size(), 1U) << visible.dump();
    EXPECT_EQ(visible["world"][0]["path"], "Package");
    EXPECT_EQ(visible["world"][0]["camera"], "Camera");

    auto* catcher = Find("System").GetComponent<Catcher>();
    EXPECT_TRUE(Drive({{"cmd", "tap"}, {"path", "Package"}})["ok"]);
    EXPECT_TRUE(catcher->caught.empty()) << "a mouse tap is no touch";
    EXPECT_TRUE(Drive({{"cmd", "touch"}, {"phase", "Began"}, {"fingerId", 4}, {"x", 10}, {"y", 10}})["ok"]);
    EXPECT_TRUE(Drive({{"cmd", "tap"}, {"path", "Package"}, {"touch", true}})["ok"]);
    EXPECT_TRUE(catcher->caught.empty()) << "a second finger on the screen catches nothing";
    EXPECT_EQ(Drive({{"cmd", "touch"}, {"phase", "Ended"}, {"fingerId", 4}, {"x", 10}, {"y", 10}})["touches"], 0);

    // Finger 4 is up again, so this touch is alone and Catcher accepts it.
    EXPECT_TRUE(Drive({{"cmd", "tap"}, {"path", "Package"}, {"touch", true}})["ok"]);
    EXPECT_EQ(catcher->caught, (std::vector<std::string>{"Package"}));
    EXPECT_FALSE(Drive({{"cmd", "state"}, {"path", "Package"}})["ok"]) << "caught and gone";
    EXPECT_FALSE(Drive({{"cmd", "touch"}, {"phase", "Pressed"}, {"x", 1}, {"y", 1}})["ok"]);
}

}  // namespace
}  // namespace engine
