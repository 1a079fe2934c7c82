#include "app/SceneLoading/SceneLoader.h"

#include <gtest/gtest.h>

#include <deque>

#include "fixtures/SetField.h"
#include "tests/engine/core/Harness.h"

namespace {

// Loads complete after a set number of frames, so that the loader's waiting
// can be watched.
class SlowScenes final : public engine::ISceneLoading, public engine::IFrameSystem {
public:
    explicit SlowScenes(std::vector<std::string>& journal) : journal(journal) {}
    // Zero completes a load inside the call that begins it. The value is read when a load begins,
    // so a test sets it before the first frame.
    int framesPerLoad = 0;

    std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(const std::string& name) override {
        journal.push_back("load " + name);
        auto operation = std::make_shared<engine::AsyncOperation>();
        if (framesPerLoad == 0) {
            Complete(name, *operation);
        } else {
            // The operation is shared with the caller, who sees it turn done when Complete is
            // called in a later frame.
            pending.push_back({name, operation, framesPerLoad});
        }
        return operation;
    }
    std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(const std::string&) override { return {}; }

    void OnFrame(engine::World&) override {
        // Finished loads are removed after the loop, so the vector does not change while it is
        // being walked. A load begun with 2 goes to 1 in its own frame's progress phase and
        // completes in the next one.
        for (auto& load : pending) {
            if (--load.framesLeft == 0) Complete(load.name, *load.operation);
        }
        std::erase_if(pending, [](const Pending& load) { return load.framesLeft == 0; });
    }

private:
    struct Pending {
        std::string name;
        std::shared_ptr<engine::AsyncOperation> operation;
        int framesLeft;
    };
    void Complete(const std::string& name, engine::AsyncOperation& operation) {
        journal.push_back("loaded " + name);
        // The loader waits on these flags; the journal entry comes first, so "loaded" precedes
        // whatever the loader does next.
        operation.done = true;
        operation.succeeded = true;
    }
    std::vector<std::string>& journal;
    std::vector<Pending> pending;
};

class ServiceProbe : public engine::Component {
public:
    explicit ServiceProbe(std::vector<std::string>& journal, std::string name) : journal(journal), name(name) {}

protected:
    // Awake runs when the object becomes active, which makes this entry the moment the loader
    // switched the service on.
    void Awake() override { journal.push_back("activated " + name); }

private:
    std::vector<std::string>& journal;
    std::string name;
};

struct SceneLoaderTest : ::testing::Test {
    test::Harness h;
    std::vector<std::string> journal;
    SlowScenes scenes{journal};
    app::SceneLoader* loader = nullptr;

    void Build(const std::vector<std::string>& services, std::vector<std::string> scenesToLoad) {
        h.world.SetSceneLoading(scenes);
        // The same object both takes the load requests and, as a progress system, counts their
        // frames down.
        h.world.AddSystem(engine::FramePhase::Progress, scenes);
        for (const char* name : {"Network", "Session"}) {
            auto& service = h.scene.CreateRoot(name);
            // The object is made inactive before the probe is added and stays so through the
            // scene's activation; otherwise the probe would report before the loader had done
            // anything.
            service.SetActive(false);
            service.AddComponent<ServiceProbe>(journal, name);
        }
        loader = &h.scene.CreateRoot("Loader").AddComponent<app::SceneLoader>();
        std::vector<engine::Ref<engine::SceneObject>> serviceObjects;
        // The order comes from the caller's list, not from the order of creation, which is always
        // Network and then Session.
        for (const auto& name : services) serviceObjects.push_back(h.scene.Find(name));
        ASSERT_TRUE(fixtures::SetField(*loader, "services", serviceObjects));
        ASSERT_TRUE(fixtures::SetField(*loader, "scenesToLoadName", std::move(scenesToLoad)));
        // Activation comes last, when the loader already has its services and scene names.
        h.world.Activate(h.scene);
    }
};

TEST_F(SceneLoaderTest, LoadsScenesOneAtATimeInOrderThenActivatesServicesInOrder) {
    scenes.framesPerLoad = 2;
    Build({"Network", "Session"}, {"Interface", "Gameplay", "Rewards"});
    h.Frame();  // the loader starts and begins the first load
    EXPECT_EQ(journal, (std::vector<std::string>{"load Interface"}));
    h.Frame();  // the load completes in this frame's progress phase
    EXPECT_EQ(journal, (std::vector<std::string>{"load Interface", "loaded Interface"}));
    h.Frame();  // the loader sees the completion in the frame after it
    EXPECT_EQ(journal.back(), "load Gameplay");
    // Five more frames are enough: Gameplay is loaded in the 4th frame overall, Rewards begins in
    // the 5th and is loaded in the 6th, and the services follow in the 7th.
    h.Frames(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"load Interface", "loaded Interface", "load Gameplay",
                                                 "loaded Gameplay", "load Rewards", "loaded Rewards",
                                                 "activated Network", "activated Session"}));
    EXPECT_TRUE(h.scene.Find("Network")->ActiveSelf());
}

TEST_F(SceneLoaderTest, LoadsThatCompleteAtOnceCostNoExtraFrame) {
    Build({"Network", "Session"}, {"Interface", "Gameplay"});
    // With framesPerLoad left at 0 each operation is already done when it is returned, so the
    // loader must go on without waiting a frame.
    h.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"load Interface", "loaded Interface", "load Gameplay",
                                                 "loaded Gameplay", "activated Network", "activated Session"}))
        << "all within the loader's start";
}

TEST_F(SceneLoaderTest, AServiceDestroyedWhileScenesLoadIsSkipped) {
    scenes.framesPerLoad = 2;
    Build({"Network", "Session"}, {"Interface"});
    h.Frame();
    // The load of Interface is still pending here, so the loader holds a reference to a service
    // that is gone by the time it gets to it.
    h.world.Destroy(*h.scene.Find("Network"));
    h.Frames(4);
    EXPECT_EQ(journal.back(), "activated Session");
    // The entry stays in the list as an empty reference, so Session keeps index 1.
    EXPECT_FALSE(loader->Services()[0]) << "a destroyed service reads as null";
}

TEST_F(SceneLoaderTest, AnEmptyListActivatesTheServicesAtStart) {
    // The services are listed in reverse order of creation, which shows that activation follows
    // the list.
    Build({"Session", "Network"}, {});
    EXPECT_FALSE(h.scene.Find("Session")->ActiveSelf());
    h.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"activated Session", "activated Network"}));
}

}  // namespace
