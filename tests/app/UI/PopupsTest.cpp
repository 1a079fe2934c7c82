/*
 * Opens popups in a scene built from JSON, taps their buttons by path and checks what is shown,
 * called or removed. Message popups are copied from a prefab and placed under one parent, while
 * the retry and abandon popups stand in the scene and are shown again with Enable. Showing and
 * hiding take effect within the call, but the removal of a copy is checked only after a further
 * step.
 */
#include <gtest/gtest.h>

#include "app/UI/Popups/GameCancelPopup.h"
#include "app/UI/Popups/MessagePopup.h"
#include "app/UI/Popups/PopupCreator.h"
#include "app/UI/Popups/RetryResultProcessingPopup.h"
#include "tests/app/UI/UiTestWorld.h"

namespace app {
namespace {

using nlohmann::json;
using test::ButtonObject;
using test::FullRect;
using test::Group;
using test::LabelObject;

json Popup(const std::string& name, json behaviour, json children) {
    return {{"name", name}, {"components", {FullRect(), Group(), std::move(behaviour)}}, {"children", std::move(children)}};
}

// The references start at the prefab's root, "Message", while the copies are named "Message 1",
// "Message 2" and so on. They therefore have to be resolved within each copy, or two open popups
// would write to the same labels.
json MessagePrefab() {
    return Popup("Message",
                 {{"type", "MessagePopup"},
                  {"titleText", "Message/Title"},
                  {"messageContainer", "Message/Text"},
                  {"acceptButton", "Message/Accept"}},
                 {LabelObject("Title"), LabelObject("Text"), ButtonObject("Accept")});
}

// A canvas with the creator of message popups (from a prefab), the parent new
// popups go under, and the retry and abandon popups.
struct Popups : ::testing::Test {
    // The reward popup's prefab lacks its popup component.
    test::TempContent content{{{"prefabs/Message.json", MessagePrefab()},
                               {"prefabs/Plain.json", {{"name", "Plain"}, {"components", {FullRect()}}}}}};
    // Built from the folder above, so the content member has to stay declared before it.
    test::UiTestWorld ui{content.folder.string()};

    void SetUp() override {
        ui.Load("Popups",
                json::array({{{"name", "UI"},
                              {"components",
                               {{{"type", "Canvas"}},
                                {{"type", "PopupCreator"},
                                 {"messagePopupPrefab", "prefabs/Message.json"},
                                 {"rewardPopupPrefab", "prefabs/Plain.json"},
                                 {"popupsParent", "UI/Made"}}}},
                              {"children",
                               {Popup("Retry",
                                      {{"type", "RetryResultProcessingPopup"},
                                       {"retryButton", "UI/Retry/Retry"},
                                       {"cancelButton", "UI/Retry/Cancel"}},
                                      {ButtonObject("Retry"), ButtonObject("Cancel", 1)}),
                                Popup("Cancel",
                                      {{"type", "GameCancelPopup"},
                                       {"confirmButton", "UI/Cancel/Confirm"},
                                       {"denyButton", "UI/Cancel/Deny"}},
                                      {ButtonObject("Confirm"), ButtonObject("Deny", 1)}),
                                {{"name", "Made"}, {"components", {FullRect()}}}}}}}));
        ui.Step();
    }
    std::string Text(const std::string& path) { return ui.Get<engine::TextLabel>(path).PlainText(); }
    bool Shown(const std::string& path) { return ui.Get<UIPopup>(path).Shown(); }
};

TEST_F(Popups, EachMessageGetsItsOwnPopupAboveTheEarlierOnes) {
    auto& creator = ui.Get<PopupCreator>("UI");
    // The message comes first and the title second. Both are strings, so swapping them would still
    // compile; the label checks below would catch it.
    creator.CreatePopup("Brak połączenia z serwerem.", "Błąd");
    creator.CreatePopup("Spróbuj ponownie później.", "Uwaga");
    EXPECT_EQ(Text("UI/Made/Message 1/Title"), "Błąd");
    EXPECT_EQ(Text("UI/Made/Message 1/Text"), "Brak połączenia z serwerem.");
    EXPECT_EQ(Text("UI/Made/Message 2/Title"), "Uwaga");
    EXPECT_TRUE(Shown("UI/Made/Message 1"));
    EXPECT_TRUE(Shown("UI/Made/Message 2")) << "shown in the frame it was made";
    ui.Step();

    // Both cover the same place; the tap lands on the newer one.
    ui.Tap("UI/Made/Message 2/Accept");
    // The accepted popup is looked for only after this step, as its removal need not be complete
    // when the tap returns.
    ui.Step();
    EXPECT_TRUE(Shown("UI/Made/Message 1"));
    EXPECT_EQ(Text("UI/Made/Message 1/Text"), "Brak połączenia z serwerem.");
    EXPECT_EQ(ui.world.FindScene("Popups")->Find("UI/Made/Message 2"), nullptr) << "an accepted popup is destroyed";
    ui.Tap("UI/Made/Message 1/Accept");
    ui.Step();
    EXPECT_TRUE(ui.world.FindScene("Popups")->Find("UI/Made")->Children().empty());
}

TEST_F(Popups, ACopyWithoutItsPopupIsLoggedAndLeavesNothing) {
    ui.Get<PopupCreator>("UI").CreatePopup(RewardData("7", "Kubek", std::nullopt, ""));
    ui.Step();
    EXPECT_TRUE(ui.world.FindScene("Popups")->Find("UI/Made")->Children().empty());
    // This first message is named "Message 2" because the failed reward copy has already used
    // number 1: the creator keeps one count for all kinds of popup and does not take a number back
    // on failure.
    ui.Get<PopupCreator>("UI").CreatePopup("Wciąż działa.", "Uwaga");
    EXPECT_TRUE(Shown("UI/Made/Message 2")) << "the creator goes on making popups";
}

TEST_F(Popups, RetryCallsTheCallbackCurrentAtEachShowing) {
    auto& retry = ui.Get<RetryResultProcessingPopup>("UI/Retry");
    EXPECT_FALSE(retry.Shown());
    retry.Enable();
    ui.Tap("UI/Retry/Retry");  // no callback yet: only hides
    EXPECT_FALSE(retry.Shown());

    std::vector<int> calls;
    // Setup only stores the callback and does not show the popup, so Enable has to follow. The
    // callback holds a reference to the local list and must not run after this test's body ends.
    retry.Setup([&] { calls.push_back(1); });
    retry.Enable();
    // Cancel hides the popup without running the callback, but keeps it: the next showing still
    // calls it with no new Setup.
    ui.Tap("UI/Retry/Cancel");
    EXPECT_FALSE(retry.Shown());
    EXPECT_TRUE(calls.empty());
    retry.Enable();
    ui.Tap("UI/Retry/Retry");
    // Replaces the earlier callback instead of adding to it; were both kept, the list would end as
    // 1, 1, 2.
    retry.Setup([&] { calls.push_back(2); });
    retry.Enable();
    ui.Tap("UI/Retry/Retry");
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_FALSE(retry.Shown());
}

TEST_F(Popups, ConfirmingTheAbandonPopupKeepsItShown) {
    auto& cancel = ui.Get<GameCancelPopup>("UI/Cancel");
    int canceled = 0;
    cancel.OnGameCanceled().Subscribe([&] { ++canceled; });
    cancel.Enable();
    // Confirming raises the event and leaves the popup open, so hiding it is up to whoever handles
    // the event. Denying does the opposite: it hides the popup and raises nothing.
    ui.Tap("UI/Cancel/Confirm");
    EXPECT_EQ(canceled, 1);
    EXPECT_TRUE(cancel.Shown());
    ui.Tap("UI/Cancel/Deny");
    EXPECT_EQ(canceled, 1);
    EXPECT_FALSE(cancel.Shown());
    // Sends the tap as a raw command to read from the reply which object took it, since this tap
    // is meant to miss.
    auto missed = ui.Drive({{"cmd", "tap"}, {"path", "UI/Cancel/Confirm"}});
    EXPECT_NE(missed["hit"], "UI/Cancel/Confirm") << "a hidden popup takes no taps";
}

}  // namespace
}  // namespace app
