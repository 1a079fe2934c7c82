/*
 * Tests the life of components in a world: when their moments run, which of them tick, how they
 * are found from an object, and how frame time and nested transforms are worked out. Recorders
 * write their moments to a journal that is cleared between steps, so each expected list shows what
 * one step caused. Activation, switching objects on and off, and reactivation act at once, while
 * Start, Update and destruction wait for the next frame.
 */
#include <gtest/gtest.h>

#include "Harness.h"

namespace {

using Journal = std::vector<std::string>;

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

// Implements IGreeter beside Component, so the lookups below can ask for the interface. The word
// tells which object answered.
class Greeter : public engine::Component, public IGreeter {
public:
    explicit Greeter(std::string word) : word(std::move(word)) {}
    std::string Greet() const override { return word; }

private:
    std::string word;
};

TEST(World, MomentsRunInTheirDocumentedOrder) {
    Journal journal;  // outlives the world, whose end destroys the recorders
    test::Harness h;
    auto& a = h.scene.CreateRoot("A");
    a.AddComponent<test::Recorder>(journal, "a");
    auto& child = a.CreateChild("A1");
    // Switched off before it gets its component and before the scene goes live, so a1 hears
    // nothing until it is first switched on.
    child.SetActive(false);
    child.AddComponent<test::Recorder>(journal, "a1");
    h.scene.CreateRoot("B").AddComponent<test::Recorder>(journal, "b");

    h.world.Activate(h.scene);
    // Every active object of the scene is created before any of them starts.
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));

    journal.clear();
    h.Frame();
    EXPECT_EQ(journal, (Journal{"a:Start", "b:Start", "a:Update", "b:Update"}));

    journal.clear();
    child.SetActive(true);  // first activation creates it at once
    EXPECT_EQ(journal, (Journal{"a1:Awake", "a1:OnEnable"}));
    // The journal was not cleared, so the list below repeats the first two entries. Start and
    // Update are added only by the frame.
    h.Frame();
    EXPECT_EQ(journal, (Journal{"a1:Awake", "a1:OnEnable", "a1:Start", "a1:Update"}));

    journal.clear();
    // Switching the parent off reaches the child in the same call, parent first, although the
    // child's own setting stays on. Destruction further down goes the other way, children first.
    a.SetActive(false);
    EXPECT_EQ(journal, (Journal{"a:OnDisable", "a1:OnDisable"}));
    a.SetActive(true);
    // Drops the entries of the reactivation, so that the emptiness check below speaks of Destroy
    // alone.
    journal.clear();

    h.world.Destroy(a);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    // Recorders note only their first Update, so the tick before destruction leaves no entry. No
    // OnDisable is noted on this path either.
    h.Frame();
    // The frame still ticks the doomed objects, then destroys children first.
    EXPECT_EQ(journal, (Journal{"a1:OnDestroy", "a:OnDestroy"}));
    EXPECT_EQ(h.scene.Find("A"), nullptr);
    ASSERT_NE(h.scene.Find("B"), nullptr);
}

TEST(World, InactiveObjectsNeitherStartNorTick) {
    Journal journal;  // outlives the world, whose end destroys the recorders
    test::Harness h;
    auto& a = h.scene.CreateRoot("A");
    auto& recorder = a.AddComponent<test::Recorder>(journal, "a");
    h.world.Activate(h.scene);
    a.SetActive(false);
    h.Frames(3);
    EXPECT_EQ(recorder.updates, 0);
    a.SetActive(true);
    // Two frames give two updates, so a component starts and first updates in the same frame.
    h.Frames(2);
    EXPECT_EQ(recorder.updates, 2);
    // Stops the component alone; its object stays active.
    recorder.SetEnabled(false);
    h.Frame();
    EXPECT_EQ(recorder.updates, 2);
}

TEST(World, LookupWalksTheObjectThenActiveDescendantsInPreOrder) {
    test::Harness h;
    auto& root = h.scene.CreateRoot("Root");
    auto& first = root.CreateChild("First");
    // Created before Deep, so pre-order reaches it first. It is left out of the results only
    // because it is inactive.
    auto& hidden = first.CreateChild("Hidden");
    hidden.AddComponent<Greeter>("hidden");
    hidden.SetActive(false);
    first.CreateChild("Deep").AddComponent<Greeter>("deep");
    root.CreateChild("Second").AddComponent<Greeter>("second");

    auto* found = root.GetComponentInChildren<IGreeter>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Greet(), "deep");

    std::vector<std::string> all;
    for (auto* greeter : root.GetComponentsInChildren<IGreeter>()) all.push_back(greeter->Greet());
    EXPECT_EQ(all, (std::vector<std::string>{"deep", "second"}));

    // Added last but found first, since the object itself is searched before its descendants.
    root.AddComponent<Greeter>("root");
    EXPECT_EQ(root.GetComponentInChildren<IGreeter>()->Greet(), "root");
    EXPECT_EQ(root.GetComponentInChildren<engine::Transform>(), &root.GetTransform());

    // An inactive object yields nothing even when it is the one asked.
    root.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<IGreeter>(), nullptr);
}

TEST(World, FrameTimeIsReadOnceAndScaled) {
    test::Harness h;
    h.Frame();
    EXPECT_EQ(h.world.Time().frameCount, 1U);
    EXPECT_FLOAT_EQ(h.world.Time().deltaTime, 0.0F) << "the first frame has no predecessor";
    h.clock.Advance(0.5);
    // Set before Step, so it applies to the half second just advanced: 0.5 s at scale 0.5 gives a
    // delta of 0.25 s. The first frame added nothing, so the totals equal the deltas.
    h.world.SetTimeScale(0.5F);
    h.world.Step();
    EXPECT_FLOAT_EQ(h.world.Time().unscaledDeltaTime, 0.5F);
    EXPECT_FLOAT_EQ(h.world.Time().deltaTime, 0.25F);
    EXPECT_DOUBLE_EQ(h.world.Time().time, 0.25);
    EXPECT_DOUBLE_EQ(h.world.Time().unscaledTime, 0.5);
}

TEST(World, TransformsComposeDownTheTree) {
    test::Harness h;
    auto& parent = h.scene.CreateRoot("P");
    parent.GetTransform().localPosition = {10, 0, 0};
    parent.GetTransform().localScale = {2, 2, 1};
    parent.GetTransform().SetLocalRotation(90);
    auto& child = parent.CreateChild("C");
    child.GetTransform().localPosition = {1, 0, 0};
    // The child's (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved to (10, 2, 0).
    const auto world = child.GetTransform().Position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 2, 1e-5);
    // The way back undoes the steps in reverse: less the parent's position it is (0, 4, 0), turned
    // back (4, 0, 0), and divided by the scale (2, 0, 0).
    child.GetTransform().SetPosition({10, 4, 0});
    EXPECT_NEAR(child.GetTransform().localPosition.x, 2, 1e-5);
    EXPECT_NEAR(child.GetTransform().localPosition.y, 0, 1e-5);
}

}  // namespace
