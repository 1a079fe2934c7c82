/*
 * Checks the world's frame loop and object tree: the order of component moments, ticking and its
 * changes in mid-pass, lookup through children, frame time and transforms. Small components write
 * to a journal owned by the test, which then compares it with an exact list after each step or
 * change of state. The journal is cleared between stages, so each list covers one stage. Objects
 * take effect in the loop once their scene is activated; the lookup and transform tests need no
 * activation or frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Harness.h"

namespace {

using Journal = std::vector<std::string>;

// Does not derive from Component, so a lookup by this type has to find components through an
// interface they also implement.
struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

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
    // Switched off before the recorder is added, so the child's component gets no Awake when the
    // scene is activated.
    child.SetActive(false);
    child.AddComponent<test::Recorder>(journal, "a1");
    h.scene.CreateRoot("B").AddComponent<test::Recorder>(journal, "b");

    h.world.Activate(h.scene);
    // Every active object of the scene is created before any of them starts.
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));

    journal.clear();
    h.Frame();
    // Starts and updates are separate passes: b has started before a updates, so an Update may
    // rely on what its neighbours did in Start.
    EXPECT_EQ(journal, (Journal{"a:Start", "b:Start", "a:Update", "b:Update"}));

    journal.clear();
    child.SetActive(true);  // first activation creates it at once
    EXPECT_EQ(journal, (Journal{"a1:Awake", "a1:OnEnable"}));
    h.Frame();
    EXPECT_EQ(journal, (Journal{"a1:Awake", "a1:OnEnable", "a1:Start", "a1:Update"}));

    journal.clear();
    a.SetActive(false);
    // Switching off the parent disables the child too, parent first, although the child's own flag
    // was not touched.
    EXPECT_EQ(journal, (Journal{"a:OnDisable", "a1:OnDisable"}));
    a.SetActive(true);
    journal.clear();

    // The recorder notes just its first Update, so the ticks of the doomed objects in this last
    // frame leave nothing in the journal.
    h.world.Destroy(a);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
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
    // Switched off after being created but before its first frame, so its Start is still to come
    // when it is switched on again.
    a.SetActive(false);
    h.Frames(3);
    EXPECT_EQ(recorder.updates, 0);
    a.SetActive(true);
    h.Frames(2);
    EXPECT_EQ(recorder.updates, 2);
    recorder.SetEnabled(false);
    h.Frame();
    EXPECT_EQ(recorder.updates, 2);
}

// Notes its name at every tick, then runs the hook the test gave it.
class Ticking final : public engine::Component {
public:
    Ticking(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
    // May be left empty; the tick tests for that first, since calling an empty function throws.
    std::function<void()> onUpdate;

protected:
    void Update() override {
        // The name is noted before the hook runs, so a component whose hook disables others still
        // appears in that pass itself.
        journal.push_back(name);
        if (onUpdate) onUpdate();
    }

private:
    Journal& journal;
    std::string name;
};

// Has no tick of its own: only a sequence resumed every frame.
class SequenceOnly final : public engine::Component {
public:
    int resumes = 0;

protected:
    void Start() override { StartSequence(Loop()); }

private:
    // Has no end of its own: it goes on until its component is destroyed, adding one resume per
    // frame.
    engine::Sequence Loop() {
        while (true) {
            co_await engine::NextFrame();
            ++resumes;
        }
    }
};

TEST(World, TicksKeepStartOrderWhileComponentsAreDisabledDestroyedAndAdded) {
    Journal journal;  // outlives the world, whose end destroys the components
    test::Harness h;
    // The reference return type has to be spelled out, or the lambda would return the component by
    // value.
    auto add = [&](const std::string& name) -> Ticking& {
        return h.scene.CreateRoot(name).AddComponent<Ticking>(journal, name);
    };
    auto& a = add("A");
    // Sits between A and B in creation order but never writes to the journal, so the lists below
    // skip it.
    auto& waiting = h.scene.CreateRoot("W").AddComponent<SequenceOnly>();
    auto& b = add("B");
    auto& c = add("C");
    auto& d = add("D");
    h.world.Activate(h.scene);
    h.Frame();
    EXPECT_EQ(journal, (Journal{"A", "B", "C", "D"}));

    journal.clear();
    b.SetEnabled(false);
    // After the next frame the object is freed, and the reference c must not be used again.
    h.world.Destroy(c.Object());
    h.Frame();
    EXPECT_EQ(journal, (Journal{"A", "C", "D"})) << "a doomed object ticks to the end of its frame";

    journal.clear();
    b.SetEnabled(true);
    add("E");
    h.Frame();
    EXPECT_EQ(journal, (Journal{"A", "B", "D", "E"})) << "enabled again, B keeps its place";

    journal.clear();
    // The hook stays installed for the later frames and repeats the same two calls there, which
    // change nothing more.
    a.onUpdate = [&] {
        d.Object().SetActive(false);
        b.SetEnabled(false);
    };
    h.Frame();
    EXPECT_EQ(journal, (Journal{"A", "E"})) << "a tick can stop a later one in the same pass";

    // Taken as a baseline because the sequence has already been resumed in earlier frames; three
    // more frames must add exactly three.
    const int resumed = waiting.resumes;
    h.Frames(3);
    EXPECT_EQ(waiting.resumes, resumed + 3) << "a component that does not tick still runs its sequence";
}

TEST(World, LookupWalksTheObjectThenActiveDescendantsInPreOrder) {
    test::Harness h;
    auto& root = h.scene.CreateRoot("Root");
    auto& first = root.CreateChild("First");
    auto& hidden = first.CreateChild("Hidden");
    hidden.AddComponent<Greeter>("hidden");
    // Hidden is the first child of First, so without the check for active objects it would be
    // found before Deep.
    hidden.SetActive(false);
    first.CreateChild("Deep").AddComponent<Greeter>("deep");
    root.CreateChild("Second").AddComponent<Greeter>("second");

    auto* found = root.GetComponentInChildren<IGreeter>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Greet(), "deep");

    std::vector<std::string> all;
    for (auto* greeter : root.GetComponentsInChildren<IGreeter>()) all.push_back(greeter->Greet());
    EXPECT_EQ(all, (std::vector<std::string>{"deep", "second"}));

    root.AddComponent<Greeter>("root");
    // The object itself comes before its descendants, so the greeter added last is now the first
    // found.
    EXPECT_EQ(root.GetComponentInChildren<IGreeter>()->Greet(), "root");
    EXPECT_EQ(root.GetComponentInChildren<engine::Transform>(), &root.GetTransform());

    root.SetActive(false);
    // An inactive starting object yields nothing, not even its own greeter.
    EXPECT_EQ(root.GetComponentInChildren<IGreeter>(), nullptr);
}

TEST(World, FrameTimeIsReadOnceAndScaled) {
    test::Harness h;
    h.Frame();
    EXPECT_EQ(h.world.Time().frameCount, 1U);
    EXPECT_FLOAT_EQ(h.world.Time().deltaTime, 0.0F) << "the first frame has no predecessor";
    // The clock is moved by hand so the numbers are exact: 0.5 s at half scale gives a delta of
    // 0.25. Both totals equal this one step, since the first frame added nothing.
    h.clock.Advance(0.5);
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
    // The parent scales (1, 0) to (2, 0), turns it by 90 degrees to (0, 2) and moves it to (10,
    // 2).
    const auto world = child.GetTransform().Position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 2, 1e-5);
    // The inverse runs backwards: (10, 4) less the parent's position is (0, 4), turned back it is
    // (4, 0), and divided by the scale it is (2, 0).
    child.GetTransform().SetPosition({10, 4, 0});
    EXPECT_NEAR(child.GetTransform().localPosition.x, 2, 1e-5);
    EXPECT_NEAR(child.GetTransform().localPosition.y, 0, 1e-5);
}

}  // namespace
