// The frame's phase order as engine/core/World.h documents it, and the
// orderings that screens rely on: what one frame creates listens before the
// next frame's input, time waits end no earlier than the next frame, and
// systems removed mid-frame make no others miss their turn.

#include <gtest/gtest.h>

#include <functional>

#include "Harness.h"

namespace {

using Journal = std::vector<std::string>;

// Journals its name before it runs the action, so whatever the action causes appears after the
// phase that caused it. The journal is held by reference and must outlive the probe.
class PhaseProbe final : public engine::IFrameSystem {
public:
    PhaseProbe(Journal& journal, std::string name, std::function<void()> action = {})
        : journal(journal), name(std::move(name)), action(std::move(action)) {}
    void OnFrame(engine::World&) override {
        journal.push_back(name);
        if (action) action();
    }

private:
    Journal& journal;
    std::string name;
    std::function<void()> action;
};

// Notes its start, its first update, and when a sequence it began resumes.
class Probe final : public engine::Component {
public:
    explicit Probe(Journal& journal) : journal(journal) {}
    engine::Sequence Resumes(std::string tag) {
        co_await engine::NextFrame();
        journal.push_back(tag);
    }
    // The tag carries the number of the frame in which the wait ended, so "start-wait@2" means it
    // ended in frame 2.
    engine::Sequence AfterZeroSeconds(std::string tag) {
        co_await engine::WaitSeconds(0);
        journal.push_back(tag + "@" + std::to_string(Time().frameCount));
    }
    // Both flags have to be set before the first frame, since Start and the first Update are the
    // only places that read them.
    bool waitOnStart = false;
    bool waitOnUpdate = false;

protected:
    void Start() override {
        journal.push_back("Start");
        if (waitOnStart) StartSequence(AfterZeroSeconds("start-wait"));
    }
    void Update() override {
        // Only the first update is noted. Later frames then leave no "Update" in the journal,
        // which is why the expected lists of older probes lack it.
        if (updated) return;
        updated = true;
        journal.push_back("Update");
        if (waitOnUpdate) StartSequence(AfterZeroSeconds("update-wait"));
    }
    void OnDestroy() override { journal.push_back("OnDestroy"); }

private:
    Journal& journal;
    bool updated = false;
};

struct FrameOrder : ::testing::Test {
    Journal journal;  // outlives the world, whose end destroys the probes
    test::Harness h;
};

TEST_F(FrameOrder, PhasesRunInTheDocumentedOrder) {
    PhaseProbe input(journal, "Input"), progress(journal, "Progress"), animate(journal, "Animate"),
        physics(journal, "Physics"), draw(journal, "Draw");
    // Systems are added in the reverse of the order they should run in, so the result can come
    // only from their phases.
    h.world.AddSystem(engine::FramePhase::Draw, draw);
    h.world.AddSystem(engine::FramePhase::Physics, physics);
    h.world.AddSystem(engine::FramePhase::Animate, animate);
    h.world.AddSystem(engine::FramePhase::Progress, progress);
    h.world.AddSystem(engine::FramePhase::Input, input);
    auto& object = h.scene.CreateRoot("Probe");
    auto& probe = object.AddComponent<Probe>(journal);
    h.world.Activate(h.scene);
    // Takes the probe's Start and first Update out of the way, so the measured frame shows only
    // the resume and the destruction.
    h.Frame();
    probe.StartSequence(probe.Resumes("Resume"));
    // Queued between frames, yet carried out late in the next one: the object still has its
    // sequence resumed, and OnDestroy falls between Physics and Draw.
    h.world.Destroy(object);
    journal.clear();
    h.Frame();
    EXPECT_EQ(journal, (Journal{"Input", "Resume", "Progress", "Animate", "Physics", "OnDestroy", "Draw"}));

    journal.clear();
    // A newcomer shows the two steps the first half could not: Start comes before Input and the
    // first Update after it.
    auto& late = h.scene.CreateRoot("Late");
    late.AddComponent<Probe>(journal);
    h.Frame();
    EXPECT_EQ(journal, (Journal{"Start", "Input", "Update", "Progress", "Animate", "Physics", "Draw"}));
}

TEST_F(FrameOrder, AnUnloadBegunAfterTheProgressPhaseStillDestroysTheScenesObjectsFirst) {
    engine::Scene& level = h.world.CreateScene("Level");
    level.CreateRoot("Probe").AddComponent<Probe>(journal);
    h.world.Activate(h.scene);
    h.world.Activate(level);
    h.Frame();
    // Physics runs after Progress, so the unload begins late in the frame. The object's OnDestroy
    // must still come in that same frame, and the scene must be gone by its end.
    PhaseProbe physics(journal, "Physics", [&] { h.world.UnloadScene(level); });
    h.world.AddSystem(engine::FramePhase::Physics, physics);
    journal.clear();
    h.Frame();
    // The action refers to level, which the unload has freed. Left in place, the system would use
    // it again in the last frame.
    h.world.RemoveSystem(physics);
    EXPECT_EQ(journal, (Journal{"Physics", "OnDestroy"}));
    EXPECT_EQ(h.world.FindScene("Level"), nullptr);
    h.Frame();  // the update pass holds nothing of the freed scene
}

TEST_F(FrameOrder, WhatAFrameCreatesIsStartedBeforeTheNextFramesInput) {
    h.world.Activate(h.scene);
    PhaseProbe input(journal, "Input");
    h.world.AddSystem(engine::FramePhase::Input, input);
    auto& opener = h.scene.CreateRoot("Opener").AddComponent<Probe>(journal);
    h.Frame();
    // A popup opened by a sequence in the resume step, or by input itself.
    opener.StartSequence([](engine::Scene& scene, Journal& j) -> engine::Sequence {
        // Scene and journal are parameters, not captures. The lambda is a temporary that is gone
        // when the coroutine resumes, and its captures would go with it, while parameters are kept
        // in the coroutine's own frame.
        co_await engine::NextFrame();
        scene.CreateRoot("Popup").AddComponent<Probe>(j);
        j.push_back("opened");
    }(h.scene, journal));
    // In this frame the sequence resumes and creates the popup. Clearing the journal afterwards
    // leaves only what the following frame does with it.
    h.Frame();
    journal.clear();
    h.Frame();
    EXPECT_EQ(journal, (Journal{"Start", "Input", "Update"}));

    // An object made during Input has missed the start step before it, so it is started after
    // Input but still ahead of its first update in the same frame.
    PhaseProbe opensOnInput(journal, "InputOpens", [&] { h.scene.CreateRoot("Other").AddComponent<Probe>(journal); });
    h.world.AddSystem(engine::FramePhase::Input, opensOnInput);
    journal.clear();
    h.Frame();
    EXPECT_EQ(journal, (Journal{"Input", "InputOpens", "Start", "Update"}));
}

TEST_F(FrameOrder, AZeroSecondWaitEndsInTheNextFrameWhereverItBegan) {
    auto& probe = h.scene.CreateRoot("Probe").AddComponent<Probe>(journal);
    probe.waitOnStart = true;
    probe.waitOnUpdate = true;
    PhaseProbe input(journal, "Input", [&] {
        // The check on the frame number keeps the system from beginning another wait in each later
        // frame.
        if (h.world.Time().frameCount == 1) probe.StartSequence(probe.AfterZeroSeconds("input-wait"));
    });
    h.world.AddSystem(engine::FramePhase::Input, input);
    h.world.Activate(h.scene);
    h.Frame();
    EXPECT_EQ(journal, (Journal{"Start", "Input", "Update"})) << "nothing ended in the frame it began";
    journal.clear();
    h.Frame();
    // The waits began before, during and after the Input phase of frame 1. All three end in frame
    // 2, after Input and in the order they began.
    EXPECT_EQ(journal, (Journal{"Input", "start-wait@2", "input-wait@2", "update-wait@2"}));
}

TEST_F(FrameOrder, ASystemRemovedDuringAFrameMakesNoOtherMissItsTurn) {
    PhaseProbe third(journal, "third");
    PhaseProbe second(journal, "second");
    // Runs first in its phase and removes both itself and a system still to come. Second must keep
    // its turn although its neighbour left the list, and third must not be called in the pass
    // already under way.
    PhaseProbe first(journal, "first", [&] {
        h.world.RemoveSystem(first);
        h.world.RemoveSystem(third);
    });
    h.world.AddSystem(engine::FramePhase::Progress, first);
    h.world.AddSystem(engine::FramePhase::Progress, second);
    h.world.AddSystem(engine::FramePhase::Progress, third);
    h.world.Activate(h.scene);
    h.Frame();
    EXPECT_EQ(journal, (Journal{"first", "second"}));
    journal.clear();
    h.Frame();
    EXPECT_EQ(journal, (Journal{"second"}));
}

}  // namespace
