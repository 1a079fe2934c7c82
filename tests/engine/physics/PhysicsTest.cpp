#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/core/Harness.h"
#include "tests/support/ContentFolder.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::LayerBit;
using engine::Vector3;

struct PhysicsTest : ::testing::Test {
    test::Harness h;
    engine::Physics physics{h.world};

    BoxCollider& Box(const std::string& name, Vector3 position, int layer = 0, Vector3 size = {1, 1, 1}) {
        auto& object = h.scene.CreateRoot(name);
        object.SetLayer(layer);
        object.GetTransform().localPosition = position;
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }
    void Start() {
        h.world.Activate(h.scene);
        h.Frame();
    }
};

TEST_F(PhysicsTest, OverlapBoxFindsBoxesOnTheMaskInJoinOrder) {
    auto& far = Box("Far", {0.6F, 0, 5}, 3);
    auto& near = Box("Near", {-0.4F, 0.2F, -5}, 3);
    Box("OtherLayer", {0, 0, 0}, 4);
    Box("Outside", {3, 0, 0}, 3);
    Start();

    // A tap's box: 1 × 1 in the view plane, very deep along the view axis.
    const auto found = physics.OverlapBox({0, 0, 0}, {0.5F, 0.5F, 1000}, {}, LayerBit(3));
    ASSERT_EQ(found.size(), 2U);
    EXPECT_EQ(found[0], &far);
    EXPECT_EQ(found[1], &near);

    EXPECT_EQ(physics.OverlapBox({0, 0, 0}, {0.5F, 0.5F, 1000}, {}, LayerBit(3) | LayerBit(4)).size(), 3U);
    EXPECT_TRUE(physics.OverlapBox({0, 0, 0}, {0.5F, 0.5F, 1000}, {}, 0).empty());
    // Turned by 45° the query's corner reaches the box whose side is at x = 2.5.
    EXPECT_TRUE(physics.OverlapBox({1.5F, 0, 0}, {0.75F, 0.75F, 0.75F}, {}, LayerBit(3)).empty());
    const auto turned =
        physics.OverlapBox({1.5F, 0, 0}, {0.75F, 0.75F, 0.75F}, engine::Quaternion::Euler({0, 0, 45}), LayerBit(3));
    ASSERT_EQ(turned.size(), 1U);
    EXPECT_EQ(turned[0]->Object().Name(), "Outside");
}

TEST_F(PhysicsTest, CollidersFollowTheirObjectsAndLeaveWhenGone) {
    auto& moving = Box("Moving", {5, 0, 0});
    auto& hidden = Box("Hidden", {0, 0, 0});
    auto& doomed = Box("Doomed", {0, 0, 0});
    auto& scaled = Box("Scaled", {0, 3, 0});
    scaled.Object().GetTransform().localScale = {4, 1, 1};
    Start();
    hidden.Object().SetActive(false);
    h.world.Destroy(doomed.Object());
    moving.Object().GetTransform().localPosition = {0.2F, 0, 0};
    const auto found = physics.OverlapBox({0, 0, 0}, {0.5F, 0.5F, 0.5F});
    ASSERT_EQ(found.size(), 1U) << "inactive and destroyed objects are not found";
    EXPECT_EQ(found[0], &moving);
    EXPECT_EQ(physics.OverlapBox({1.8F, 3, 0}, {0.1F, 0.1F, 0.1F}).size(), 1U) << "the scale widens the box";
    h.Frame();
    EXPECT_EQ(physics.ColliderCount(), 3U);
}

// Boxes falling at several speeds, some jumping back to the top, queried
// every frame: what is found is what a plain distance check finds, however
// the broad phase files the moving boxes between frames.
TEST_F(PhysicsTest, MovingBoxesAreFoundWhereTheyAreEveryFrame) {
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 12; ++i) boxes.push_back(&Box("Falling" + std::to_string(i), {0, 0, 0}));
    Start();
    for (int frame = 0; frame < 240; ++frame) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const float speed = 0.02F + 0.03F * static_cast<float>(i % 4);
            const float x = 0.9F * (static_cast<float>(i % 3) - 1);
            boxes[i]->Object().GetTransform().localPosition = {x, 5 - std::fmod(speed * static_cast<float>(frame + 7 * i), 10.0F), 0};
        }
        for (const Vector3 at : {Vector3{0, 0, 0}, Vector3{-0.85F, 3, 0}, Vector3{0.95F, -4, 0}}) {
            std::size_t expected = 0;
            bool grazing = false;
            for (const BoxCollider* box : boxes) {
                const Vector3 p = box->Object().GetTransform().localPosition;
                expected += std::abs(p.x - at.x) <= 1 && std::abs(p.y - at.y) <= 1;
                grazing = grazing || std::abs(std::abs(p.y - at.y) - 1) < 1e-3F;
            }
            if (grazing) continue;
            ASSERT_EQ(physics.OverlapBox(at, {0.5F, 0.5F, 1000}, {}).size(), expected) << "frame " << frame;
        }
        h.Frame();
    }
}

TEST_F(PhysicsTest, ABadQueryFindsNothingAndIsLoggedOnce) {
    Box("A", {0, 0, 0});
    Start();
    engine::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(physics.OverlapBox({nan, 0, 0}, {1, 1, 1}).empty());
    EXPECT_TRUE(physics.OverlapBox({0, 0, 0}, {1, nan, 1}).empty());
    EXPECT_TRUE(physics.OverlapBox({0, 0, 0}, {0, 1, 1}).empty());
    EXPECT_EQ(log.Entries().size(), 1U);
    EXPECT_EQ(physics.OverlapBox({0, 0, 0}, {1, 1, 1}).size(), 1U);
}

class Floor final : public engine::Component, public engine::ITriggerListener {
public:
    std::vector<std::string> events;
    bool destroyEntering = false;
    void OnTriggerEnter(Collider& other) override {
        events.push_back("enter " + other.Object().Name());
        if (destroyEntering) World().Destroy(other.Object());
    }
    void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.Object().Name()); }
};

// Destroys its own object in Update, as a tap does before the Physics phase.
class Caught final : public engine::Component {
public:
    bool now = false;

protected:
    void Update() override {
        if (now) World().Destroy(Object());
    }
};

TEST_F(PhysicsTest, TriggersReportEachEntryOnceAndSkipObjectsDestroyedInTheFrame) {
    auto& trigger = Box("Floor", {0, -5, 0}, 0, {10, 1, 1});
    trigger.isTrigger = true;
    auto& floor = trigger.Object().AddComponent<Floor>();
    auto& package = Box("Package", {0, 0, 0}, 2);
    auto& caught = Box("Caught", {2, 0, 0}, 2);
    auto& catcher = caught.Object().AddComponent<Caught>();
    Start();
    EXPECT_TRUE(floor.events.empty());

    package.Object().GetTransform().localPosition = {0, -4.8F, 0};
    caught.Object().GetTransform().localPosition = {2, -4.8F, 0};
    catcher.now = true;
    h.Frame();
    EXPECT_EQ(floor.events, (std::vector<std::string>{"enter Package"})) << "the caught box costs nothing";
    h.Frame();
    EXPECT_EQ(floor.events.size(), 1U) << "staying inside raises no second entry";
    package.Object().GetTransform().localPosition = {0, 3, 0};
    h.Frame();
    EXPECT_EQ(floor.events, (std::vector<std::string>{"enter Package", "exit Package"}));

    // A listener that destroys what enters: later triggers see it no more.
    floor.destroyEntering = true;
    package.Object().GetTransform().localPosition = {0, -5, 0};
    h.Frame();
    h.Frame();
    EXPECT_EQ(floor.events, (std::vector<std::string>{"enter Package", "exit Package", "enter Package"}));
    EXPECT_EQ(h.scene.Find("Package"), nullptr);
}

TEST(PhysicsScene, CollidersAndLayersAreReadFromSceneFilesAndBadValuesRefused) {
    namespace fs = std::filesystem;
    const test_support::ContentFolder content;
    test::Harness h;
    engine::Physics physics{h.world};
    engine::ComponentRegistry registry;
    engine::RegisterPhysicsComponents(registry);
    engine::SceneManager scenes(h.world, registry, content.Text());
    auto load = [&](const std::string& objects) {
        content.Write("scenes/Level.json", R"({"objects": [)" + objects + "]}");
        engine::LogCapture log;
        return scenes.LoadSceneAsync("Level");
    };

    auto loaded = load(R"({"name": "Box", "layer": 7, "components": [
        {"type": "BoxCollider", "center": [0, 1, 0], "size": [2, 2, 2], "isTrigger": true}]})");
    ASSERT_TRUE(loaded->succeeded) << loaded->error;
    auto* box = h.world.FindScene("Level")->Find("Box");
    EXPECT_EQ(box->Layer(), 7);
    EXPECT_TRUE(box->GetComponent<BoxCollider>()->isTrigger);
    EXPECT_EQ(physics.OverlapBox({0, 1.9F, 0}, {0.05F, 0.05F, 0.05F}, {}, LayerBit(7)).size(), 1U);
    h.world.UnloadScene(*h.world.FindScene("Level"));
    h.Frame();

    const std::pair<const char*, const char*> bad[] = {
        {R"({"name": "A", "layer": 32})", "file scenes/Level.json: object A: field layer: expected a whole number from 0 to 31"},
        {R"({"name": "A", "layer": -1})", "file scenes/Level.json: object A: field layer: expected a whole number from 0 to 31"},
        {R"({"name": "A", "components": [{"type": "BoxCollider", "size": [1, 0, 1]}]})",
         "file scenes/Level.json: object A: field BoxCollider.size: every side must be above 0"},
        {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "BoxCollider", "size": [1, -2, 1]}]}]})",
         "file scenes/Level.json: object A/B: field BoxCollider.size: every side must be above 0"},
    };
    for (const auto& [objects, expected] : bad) {
        auto refused = load(objects);
        EXPECT_FALSE(refused->succeeded);
        EXPECT_EQ(refused->error, expected);
        EXPECT_EQ(h.world.FindScene("Level"), nullptr);
    }
}

}  // namespace
