/*
 * Drives a panel controller through a small scene built in JSON and checks, at chosen moments of
 * the fades, which panel is current, how opaque each panel and background layer is, and what the
 * AR panel announces. Build must run first in a test: it loads the scene with a chosen initial
 * panel, subscribes to the AR toggles and runs one frame. The tests then toggle panels and advance
 * time, relying on a panel fade of roughly 0.3 seconds in each direction and a background fade of
 * roughly one second. Final alphas are compared exactly, so a finished fade has to land on its end
 * value.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "app/UI/Elements/Background.h"
#include "app/UI/Panels/ARPanel.h"
#include "app/UI/Panels/PanelsController.h"
#include "tests/app/UI/UiTestWorld.h"

namespace app {
namespace {

using nlohmann::json;
using test::FullRect;
using test::Group;

// The panel type is stored as its number, and it is by this type that TogglePanel finds the
// object. The kind selects the component, so the AR panel can be an ARPanel while the others stay
// plain.
json Panel(const std::string& name, PanelType type, const std::string& kind = "UIPanel") {
    return {{"name", name},
            {"components", {FullRect(), Group(), {{"type", kind}, {"panelType", static_cast<int>(type)}}}}};
}

// Layers start half transparent, so a fade towards 0 and one towards 1 both show, and an untouched
// layer is still at 0.5. The kind's own component comes last in the list, which is why back()
// reaches it.
json Layer(const std::string& name, const std::string& kind) {
    json layer = {{"name", name}, {"components", {FullRect(), {{"type", kind}}}}};
    if (kind == "CanvasGroup") layer["components"].back()["alpha"] = 0.5;
    if (kind == "Image") layer["components"].back()["color"] = {0, 0, 0, 0.5};
    return layer;
}

// A deliberately sparse table: one request is mapped and the rest lead nowhere, and one panel type
// has a background of its own while the others fall back to the default state.
json Transitions() {
    return {{"defaultBackgroundState", 1},
            {"requestPanelTransitions", {{{"requestType", 7}, {"panelType", 1}}}},
            {"backgroundStates", {{{"panelType", 15}, {"backgroundType", 3}}}}};
}

// A canvas with a layered background and four panels: main menu (initial),
// login, rewards and the AR view.
struct PanelNavigation : ::testing::Test {
    // Must stay declared before ui, whose constructor reads the folder: members are built in
    // declaration order and destroyed in reverse, so the files also outlast the world.
    test::TempContent content{{{"config/Transitions.json", Transitions()}}};
    test::UiTestWorld ui{content.folder.string()};
    std::vector<bool> arToggles;

    void Build(PanelType initial) {
        // The paths start at the scene root and must match the child names below. Solid is the
        // image faded by its colour, while Backing is a separate group behind the similarly named
        // solidBackgroundParent.
        json background = {
            {"name", "Background"},
            {"components",
             {FullRect(),
              {{"type", "Background"},
               {"solidColorBackground", "UI/Background/Solid"},
               {"defaultBackgroundParent", "UI/Background/Default"},
               {"playmodeBackgroundParent", "UI/Background/Playmode"},
               {"gameModeBackgroundParent", "UI/Background/GameMode"},
               {"solidBackgroundParent", "UI/Background/Backing"},
               {"cameraFrameParent", "UI/Background/CameraFrame"}}}},
            {"children",
             {Layer("Solid", "Image"), Layer("Default", "CanvasGroup"), Layer("Playmode", "CanvasGroup"),
              Layer("GameMode", "CanvasGroup"), Layer("Backing", "CanvasGroup"), Layer("CameraFrame", "CanvasGroup")}}};
        ui.Load("Nav", json::array({{{"name", "UI"},
                                      {"components",
                                       {{{"type", "Canvas"}},
                                        {{"type", "PanelsController"},
                                         {"initialPanelType", static_cast<int>(initial)},
                                         {"transitionsConfiguration", "config/Transitions.json"}}}},
                                      {"children",
                                       {background, Panel("Main", PanelType::MainMenu), Panel("Login", PanelType::Login),
                                        Panel("Rewards", PanelType::Rewards),
                                        Panel("Ar", PanelType::ArPanel, "ARPanel")}}}}));
        // Subscribed before the first frame runs, so a toggle raised in that frame would be
        // recorded too.
        ui.Get<ARPanel>("UI/Ar").OnARToggleRequired().Subscribe([this](bool on) { arToggles.push_back(on); });
        ui.Step();
    }
    PanelsController& Controller() { return ui.Get<PanelsController>("UI"); }
    float Alpha(const std::string& path) { return ui.Get<engine::CanvasGroup>(path).alpha; }
    // The solid layer has no CanvasGroup, so its opacity is read from the image's colour instead
    // of through Alpha.
    float SolidAlpha() { return ui.Get<engine::Image>("UI/Background/Solid").color.a; }
};

TEST_F(PanelNavigation, FadesTheCurrentPanelOutBeforeTheNextFadesIn) {
    Build(PanelType::MainMenu);
    ui.Seconds(0.15);
    EXPECT_GT(Alpha("UI/Main"), 0.1F);
    EXPECT_LT(Alpha("UI/Main"), 0.9F);
    EXPECT_TRUE(ui.Get<engine::CanvasGroup>("UI/Main").interactable) << "input from the first frame of the fade-in";
    ui.Seconds(0.2);
    EXPECT_EQ(Alpha("UI/Main"), 1.0F);

    Controller().TogglePanel(PanelType::Login);
    // No frame has run since the toggle: the outgoing panel must stop taking input at once, not
    // when its fade ends.
    EXPECT_FALSE(ui.Get<engine::CanvasGroup>("UI/Main").interactable);
    ui.Seconds(0.15);
    EXPECT_EQ(Controller().CurrentPanel()->Type(), PanelType::MainMenu) << "current until its fade-out ends";
    EXPECT_EQ(Alpha("UI/Login"), 0.0F);
    // Now 0.35 seconds after the toggle, the fade-out is over and the controller has moved on to
    // Login, whose own fade-in needs the further 0.35 seconds below.
    ui.Seconds(0.2);
    EXPECT_EQ(Alpha("UI/Main"), 0.0F);
    EXPECT_EQ(Controller().CurrentPanel()->Type(), PanelType::Login);
    ui.Seconds(0.35);
    EXPECT_EQ(Alpha("UI/Login"), 1.0F);
    EXPECT_TRUE(ui.Get<engine::CanvasGroup>("UI/Login").blocksRaycasts);
    EXPECT_EQ(Alpha("UI/Rewards"), 0.0F);
}

TEST_F(PanelNavigation, AnInterruptingToggleHidesThePanelStillCurrentThenShowsItsOwn) {
    Build(PanelType::Login);
    ui.Seconds(0.5);
    Controller().TogglePanel(PanelType::MainMenu);
    ui.Seconds(0.1);
    const float halfHidden = Alpha("UI/Login");
    ASSERT_LT(halfHidden, 1.0F);
    // Login is still current because its fade-out was cut short, so this call hides Login once
    // more and replaces the main menu as the panel to come.
    Controller().TogglePanel(PanelType::Rewards);
    EXPECT_EQ(Alpha("UI/Login"), 1.0F) << "the hide starts again from full alpha";
    float mainSeen = 0;
    // Sampled frame by frame, since a main menu that flashed up briefly would be gone again by the
    // time of the final checks.
    for (int frame = 0; frame < 60; ++frame) {
        ui.Step();
        mainSeen = std::max(mainSeen, Alpha("UI/Main"));
    }
    EXPECT_EQ(mainSeen, 0.0F) << "the main menu is never shown";
    EXPECT_EQ(Controller().CurrentPanel()->Type(), PanelType::Rewards);
    EXPECT_EQ(Alpha("UI/Rewards"), 1.0F);
}

TEST_F(PanelNavigation, IgnoresTheCurrentTypeAndTypesNoPanelBears) {
    Build(PanelType::Login);
    ui.Seconds(1.2);
    // A marker value, set once the initial background fade has ended; a fade still running would
    // overwrite it. Any new switch to the default background would pull it from 0.25 towards 1.
    ui.Get<engine::CanvasGroup>("UI/Background/Default").alpha = 0.25F;
    Controller().TogglePanel(PanelType::Login);
    Controller().TogglePanel(PanelType::Tutorial);
    ui.Seconds(1.2);
    EXPECT_EQ(ui.Get<engine::CanvasGroup>("UI/Background/Default").alpha, 0.25F) << "no background switch either";
    EXPECT_EQ(Alpha("UI/Login"), 1.0F);

    Controller().TogglePanel(RequestType::Login);  // not mapped
    ui.Seconds(0.7);
    EXPECT_EQ(Controller().CurrentPanel()->Type(), PanelType::Login);
}

TEST_F(PanelNavigation, AFailedRequestLeadsWhereTheTransitionsSay) {
    Build(PanelType::MainMenu);
    ui.Seconds(0.4);
    // The request type is looked up in the transitions table, whose single entry leads to Login.
    // The 0.7 seconds cover the main menu's fade-out and the fade-in after it.
    Controller().TogglePanel(RequestType::Version);
    ui.Seconds(0.7);
    EXPECT_EQ(Controller().CurrentPanel()->Type(), PanelType::Login);
}

TEST_F(PanelNavigation, AnInitialTypeNoPanelBearsShowsNothingAndKeepsTheBackground) {
    Build(PanelType::Tutorial);
    // Longer than a background fade, so a switch started by mistake would have moved the layers
    // away from 0.5.
    ui.Seconds(1.1);
    EXPECT_EQ(Controller().CurrentPanel(), nullptr);
    for (const char* panel : {"UI/Main", "UI/Login", "UI/Rewards", "UI/Ar"}) EXPECT_EQ(Alpha(panel), 0.0F) << panel;
    EXPECT_EQ(Alpha("UI/Background/Default"), 0.5F);
    EXPECT_EQ(SolidAlpha(), 0.5F);
}

TEST_F(PanelNavigation, TheARPanelActsOnMarkersOnlyWhileFullyShown) {
    Build(PanelType::MainMenu);
    ui.Seconds(0.4);
    Controller().TogglePanel(PanelType::ArPanel);
    ui.Seconds(0.45);  // the AR panel is fading in
    EXPECT_TRUE(arToggles.empty());
    // The main menu took about 0.3 seconds to leave, so the AR panel is about halfway in here.
    // Hiding it raises false immediately, though no true came before; subscribers must cope with
    // that.
    Controller().TogglePanel(PanelType::Login);
    EXPECT_EQ(arToggles, std::vector<bool>{false}) << "an interrupted fade-in never raises true";

    ui.Seconds(0.7);
    Controller().TogglePanel(PanelType::ArPanel);
    // Fade-out and fade-in together take about 0.6 seconds: at 0.55 the AR panel is not yet fully
    // shown, and at 0.65 it has raised true.
    ui.Seconds(0.55);
    EXPECT_EQ(arToggles, (std::vector<bool>{false}));
    ui.Seconds(0.1);
    EXPECT_EQ(arToggles, (std::vector<bool>{false, true}));
    Controller().TogglePanel(PanelType::MainMenu);
    EXPECT_EQ(arToggles, (std::vector<bool>{false, true, false})) << "false as the fade-out begins";
    // Still fully opaque, because no frame has run since the toggle; the false therefore precedes
    // any visible change.
    EXPECT_EQ(Alpha("UI/Ar"), 1.0F);
}

TEST_F(PanelNavigation, TheARPanelGetsItsOwnBackgroundAndOthersTheDefault) {
    Build(PanelType::MainMenu);
    ui.Seconds(1.1);
    EXPECT_EQ(Alpha("UI/Background/Default"), 1.0F);
    Controller().TogglePanel(PanelType::ArPanel);
    // Exact end values after 1.1 seconds leave no time for the one-second background fade to wait
    // for the old panel's fade-out: both start together.
    ui.Seconds(1.1);
    EXPECT_EQ(Alpha("UI/Background/Default"), 0.0F);
    EXPECT_EQ(Alpha("UI/Background/Playmode"), 0.0F) << "no landscape over the camera picture";
    EXPECT_EQ(Alpha("UI/Background/CameraFrame"), 1.0F);
    EXPECT_EQ(SolidAlpha(), 0.0F);
}

// Both arrays share one layer order, which the values lambda in the test must follow. A false in
// atOnce is a claim as well: that layer must not have reached its target after the first frame.
struct BackgroundCase {
    BackgroundType type;
    // Targets of solid colour, default, play mode, backing, game mode, camera frame.
    float targets[6];
    // Which of them land in the same frame.
    bool atOnce[6];
};

TEST_F(PanelNavigation, BackgroundLayersCrossFadeByTheTable) {
    const BackgroundCase cases[] = {
        {BackgroundType::None, {0, 0, 0, 0, 0, 0}, {false, false, false, true, false, false}},
        {BackgroundType::Default, {1, 1, 0, 1, 0, 0}, {false, false, false, true, false, false}},
        {BackgroundType::Playmode, {1, 0, 1, 1, 0, 0}, {true, false, false, true, false, false}},
        {BackgroundType::AR, {0, 0, 0, 1, 0, 1}, {false, false, false, false, false, false}},
        {BackgroundType::GameMode, {1, 0, 0, 1, 1, 0}, {false, false, false, true, false, false}},
    };
    Build(PanelType::Tutorial);  // no panel: the layers stay at 0.5 until switched
    auto& background = ui.Get<Background>("UI/Background");
    // Listed in the order of the targets without the solid colour, so groups[i] is layer i + 1 of
    // a case.
    const char* groups[] = {"UI/Background/Default", "UI/Background/Playmode", "UI/Background/Backing",
                            "UI/Background/GameMode", "UI/Background/CameraFrame"};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Each row starts afresh from 0.5, which is no layer's target. Otherwise a layer left at 0
        // by the None row would already match its 0 in the Default row and seem to land at once.
        ui.Get<engine::Image>("UI/Background/Solid").color.a = 0.5F;
        for (const char* group : groups) ui.Get<engine::CanvasGroup>(group).alpha = 0.5F;
        background.SwitchBackground(c.type);
        auto values = [&] {
            return std::vector<float>{SolidAlpha(),     Alpha(groups[0]), Alpha(groups[1]),
                                      Alpha(groups[2]), Alpha(groups[3]), Alpha(groups[4])};
        };
        ui.Step();
        auto early = values();
        // Compares two truths, so it catches a slow layer that jumps as well as an instant one
        // that lags. In the None row, backing must already be 0 while the solid colour must not
        // be.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(early[i] == c.targets[i], c.atOnce[i]) << "layer " << i;
        ui.Seconds(0.5);
        auto middle = values();
        for (int i = 0; i < 6; ++i) {
            if (!c.atOnce[i]) {
                // Halfway through a linear fade from 0.5: a target of 1 gives 0.75 and a target of
                // 0 gives 0.25. The tolerance absorbs the extra frame already run.
                EXPECT_NEAR(middle[i], 0.5F * (0.5F + c.targets[i]), 0.05F) << "layer " << i;
            }
        }
        ui.Seconds(0.55);
        auto late = values();
        for (int i = 0; i < 6; ++i) EXPECT_EQ(late[i], c.targets[i]) << "layer " << i;
    }
    // Caught by hand because the message is checked along with the exception type; it must be
    // exactly the argument's name.
    try {
        background.SwitchBackground(static_cast<BackgroundType>(5));
        ADD_FAILURE() << "a value outside the five is refused";
    } catch (const std::out_of_range& refused) {
        EXPECT_STREQ(refused.what(), "type");
    }
}

}  // namespace
}  // namespace app
