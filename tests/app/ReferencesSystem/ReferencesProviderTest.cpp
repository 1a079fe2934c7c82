/*
 * Looks up components by interface under an object that carries a group ID, and checks the answer
 * for a match, for no match and for an ID used twice. The tests build groups with
 * ReferencesParent, activate the scene and then ask ReferencesProvider through static calls that
 * take only the ID and, for a single reference, a default. Warnings are read from the captured
 * log. A group counts only while its object exists, so the tests that destroy one run a frame
 * before they look again.
 */
#include "app/ReferencesSystem/ReferencesProvider.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/core/Harness.h"

namespace app::testing_kinds {

// The interface is not a component, so finding it shows that a lookup goes by what a component
// implements. It sits in a named namespace because the warning expected below spells out the full
// type name.
struct ISender {
    virtual ~ISender() = default;
    virtual std::string Name() const = 0;
};

class Sender : public engine::Component, public ISender {
public:
    explicit Sender(std::string name = "sender") : name(std::move(name)) {}
    std::string Name() const override { return name; }

private:
    std::string name;
};

// The default handed to a lookup. It comes back by reference, so the tests can compare addresses
// to tell it from a found sender.
struct NullSender final : ISender {
    std::string Name() const override { return "null"; }
};

}  // namespace app::testing_kinds

namespace {

using app::ReferencesParent;
using app::ReferencesProvider;
using app::testing_kinds::ISender;
using app::testing_kinds::NullSender;
using app::testing_kinds::Sender;

struct ReferencesProviderTest : ::testing::Test {
    test::Harness h;
    engine::LogCapture log;

    // The returned object lets a test add children and senders below the group, or destroy it
    // later.
    engine::SceneObject& Group(const std::string& objectName, const std::string& id) {
        auto& object = h.scene.CreateRoot(objectName);
        object.AddComponent<ReferencesParent>(id);
        return object;
    }
};

// The tree in pre-order is Network, Hidden, Branch, Leaf, Later. Leaf lies deeper than Later but
// is reached first through Branch; a search level by level would give "later" instead.
TEST_F(ReferencesProviderTest, FindsTheFirstMatchInPreOrderAndSkipsInactiveObjects) {
    auto& group = Group("Network", "NETWORK");
    auto& hidden = group.CreateChild("Hidden");
    hidden.AddComponent<Sender>("hidden");
    // Hidden would be the first match if inactive objects counted.
    hidden.SetActive(false);
    auto& branch = group.CreateChild("Branch");
    branch.CreateChild("Leaf").AddComponent<Sender>("leaf");
    group.CreateChild("Later").AddComponent<Sender>("later");
    h.world.Activate(h.scene);

    NullSender fallback;
    EXPECT_EQ(ReferencesProvider::GetReferenceInChildren<ISender>("NETWORK", fallback).Name(), "leaf");
    std::vector<std::string> names;
    for (auto* sender : ReferencesProvider::GetReferencesInChildren<ISender>("NETWORK")) names.push_back(sender->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"leaf", "later"}));

    // The sender is added after earlier lookups of the same ID, and the next one sees it, so
    // results are not remembered between calls.
    group.AddComponent<Sender>("own");
    EXPECT_EQ(ReferencesProvider::GetReferenceInChildren<ISender>("NETWORK", fallback).Name(), "own")
        << "the group's own object comes before its children";
    EXPECT_EQ(ReferencesProvider::FindReferenceInChildren<engine::Transform>("NETWORK"), &group.GetTransform());
    // None of the successful lookups may leave a warning.
    EXPECT_TRUE(log.Entries().empty());
}

// Two failures are told apart: a group that exists but holds no active match, and an ID that no
// group has. The first warning names the group's object, Presenters, and the second the ID asked
// for.
TEST_F(ReferencesProviderTest, FailedLookupsWarnAndYieldTheDefault) {
    auto& group = Group("Presenters", "MAIN_UI");
    auto& inactive = group.CreateChild("Inactive");
    inactive.AddComponent<Sender>();
    inactive.SetActive(false);
    h.world.Activate(h.scene);

    NullSender fallback;
    EXPECT_EQ(&ReferencesProvider::GetReferenceInChildren<ISender>("MAIN_UI", fallback), &fallback);
    EXPECT_TRUE(log.Contains(
        "There is no object of type app::testing_kinds::ISender assigned to Presenters and its' children!",
        engine::LogLevel::Warning));
    EXPECT_TRUE(ReferencesProvider::GetReferencesInChildren<ISender>("MAIN_UI").empty());

    // The log is emptied so that the checks below can only be met by new warnings.
    log.Clear();
    // IDs are compared by case, so "main_ui" does not find MAIN_UI.
    EXPECT_EQ(&ReferencesProvider::GetReferenceInChildren<ISender>("main_ui", fallback), &fallback);
    EXPECT_TRUE(log.Contains("There is no references parent with main_ui ID!", engine::LogLevel::Warning));
    EXPECT_TRUE(ReferencesProvider::GetReferencesInChildren<ISender>("").empty());
    // An empty ID is treated as an unknown one, which leaves two spaces in the text.
    EXPECT_TRUE(log.Contains("There is no references parent with  ID!", engine::LogLevel::Warning));
    // The pointer form takes no default and yields null instead.
    EXPECT_EQ(ReferencesProvider::FindReferenceInChildren<ISender>("NOPE"), nullptr);
}

TEST_F(ReferencesProviderTest, TheFirstGroupOfAnIdKeepsItUntilItIsDestroyed) {
    auto& first = Group("First", "SERVICES");
    first.AddComponent<Sender>("first");
    auto& second = Group("Second", "SERVICES");
    second.AddComponent<Sender>("second");
    h.world.Activate(h.scene);
    EXPECT_TRUE(log.Contains("There are multiple references parents with SERVICES ID!", engine::LogLevel::Warning));

    NullSender fallback;
    EXPECT_EQ(ReferencesProvider::GetReferenceInChildren<ISender>("SERVICES", fallback).Name(), "first");

    h.world.Destroy(second);  // the refused duplicate leaves the first one registered
    h.Frame();
    EXPECT_EQ(ReferencesProvider::GetReferenceInChildren<ISender>("SERVICES", fallback).Name(), "first");

    // Once the holder of the ID is gone, the lookup falls back to the default, and the ID is free
    // for another group to take.
    h.world.Destroy(first);
    h.Frame();
    EXPECT_EQ(&ReferencesProvider::GetReferenceInChildren<ISender>("SERVICES", fallback), &fallback);

    auto& replacement = h.scene.CreateRoot("Replacement");
    replacement.SetActive(false);  // its ID is set before it is created, as a scene file does
    replacement.AddComponent<ReferencesParent>("SERVICES");
    replacement.AddComponent<Sender>("replacement");
    replacement.SetActive(true);
    EXPECT_EQ(ReferencesProvider::GetReferenceInChildren<ISender>("SERVICES", fallback).Name(), "replacement");
    h.world.Destroy(replacement);
    h.Frame();
}

// A controller that looks its collaborator up once, at start.
class Controller : public engine::Component {
public:
    // This points either to a found sender or to the fallback in the same object, so in the second
    // case it stays valid as long as the controller does.
    ISender* sender = nullptr;
    NullSender fallback;

protected:
    void Start() override { sender = &ReferencesProvider::GetReferenceInChildren<ISender>("LATE", fallback); }
};

TEST_F(ReferencesProviderTest, AGroupRegisteredAfterAControllersStartIsNotSeenByIt) {
    auto& controller = h.scene.CreateRoot("Controller").AddComponent<Controller>();
    h.world.Activate(h.scene);
    // This frame runs Start while no LATE group exists. If the group were made before it, the
    // controller would find the sender and the test would show nothing.
    h.Frame();
    Group("Late", "LATE").AddComponent<Sender>("late");
    h.Frame();
    EXPECT_EQ(controller.sender, &controller.fallback);
    // The group is registered under its ID by now, so only the controller's
    // lookup-once rule keeps it from seeing the sender.
    NullSender fallback;
    EXPECT_EQ(ReferencesProvider::GetReferenceInChildren<ISender>("LATE", fallback).Name(), "late");
}

}  // namespace
