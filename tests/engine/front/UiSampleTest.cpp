/*
 * Loads sample UI scenes, runs them frame by frame and checks them in two ways: rendered pictures
 * are compared with stored PNGs, and JSON commands are sent to a drive session whose answers are
 * checked. The shared fixture owns the UI, font, stepper and output folder, and runs one frame
 * before the test body. Commands and direct mouse input act on the same UI, so a test can mix
 * them. Most tests run on a virtual clock, where seconds become a fixed number of frames; the last
 * builds its own world on a real clock.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/front/DriveSession.h"
#include "engine/front/FrameStepper.h"
#include "engine/front/OffscreenView.h"
#include "engine/image/Png.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiComponents.h"
#include "fixtures/PictureMatching.h"
#include "fixtures/ShippedContent.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A sample UI scene from the content folder on a virtual clock, with the
// system font and an offscreen view at half the canvas size.
struct SampleScene : ::testing::Test, fixtures::ShippedContent {
    // Declaration order matters: the world and clock come from the base, so they exist before the
    // UI, and the stepper then refers to all three.
    UiSystem ui{world};
    std::unique_ptr<TtfFont> font = TtfFont::OpenSystemFont();
    FrameStepper stepper{world, ui, &clock};
    test_support::TempFolder outputFolder;
    fs::path output = outputFolder.Path();

    // Called from SetUp, not from a constructor, so the derived fixture's override is already in
    // place.
    virtual const char* SceneName() const = 0;

    void SetUp() override {
        ASSERT_TRUE(font) << "install fonts-dejavu-core";
        ui.SetFont(*font);
        RegisterUiComponents(registry);
        // LoadScene answers with an error text, so an empty one means success and anything else is
        // printed by the failed assertion.
        ASSERT_EQ(LoadScene(SceneName()), "");
        stepper.Step();
    }

    // The command goes through text both ways, as it would from outside. An answer that isn't
    // valid JSON throws here and fails the test.
    nlohmann::json Drive(DriveSession& session, const nlohmann::json& command) {
        return nlohmann::json::parse(session.Execute(command.dump()));
    }
};

struct UiSample : SampleScene {
    const char* SceneName() const override { return "UiSample"; }
};

// Layout groups stacking buttons and laying out a grid, over nine-patch frames.
struct LayoutSample : SampleScene {
    const char* SceneName() const override { return "LayoutSample"; }
};

// A failed ASSERT returns from this helper only, not from the calling test, so the calls come last
// in their tests.
void ExpectLooksLikeTheReference(const Texture& frame, const std::string& name, const fs::path& output) {
    const fs::path reference = fs::path(MARKERPLAY_SOURCE_DIR) / "tests/engine/front/data" / (name + ".png");
    // Only the first character is looked at: unset, empty or "0" leaves the reference alone. After
    // writing, the check still runs against the file just saved, so an update also proves that it
    // loads.
    if (const char* update = std::getenv("MARKERPLAY_UPDATE_REFERENCES"); update && *update == '1') {
        ASSERT_TRUE(SavePng(frame, reference));
    }
    const auto expected = LoadPng(reference);
    ASSERT_TRUE(expected) << "missing " << reference << " (MARKERPLAY_UPDATE_REFERENCES=1 writes it)";
    const double matching = fixtures::MatchingShare(frame, *expected, 8);
    const fs::path actual = output / (name + "-actual.png");
    // The frame is written before the expectation fails, so the path in the message names a file
    // to look at.
    if (matching < 0.995) {
        fs::create_directories(output);
        SavePng(frame, actual);
    }
    EXPECT_GE(matching, 0.995) << "differs from " << reference << "; this frame: " << actual;
}

TEST_F(UiSample, RendersLikeTheReferenceImage) {
    auto view = OffscreenView::Create(540, 960, *font);
    ASSERT_TRUE(view);
    ExpectLooksLikeTheReference(view->Render(ui), "UiSample", output);
}

TEST_F(LayoutSample, RendersLikeTheReferenceImage) {
    auto view = OffscreenView::Create(540, 960, *font);
    ASSERT_TRUE(view);
    ExpectLooksLikeTheReference(view->Render(ui), "LayoutSample", output);
}

TEST_F(UiSample, IsDrivenThroughTheProtocol) {
    auto view = OffscreenView::Create(270, 480, *font);
    DriveSession session(stepper, view.get(), output);
    auto* button = world.FindComponent<Button>();
    ASSERT_TRUE(button);
    int clicks = 0;
    button->AddListener([&] { ++clicks; });

    // The click is counted by the time the answer arrives, so one tap command runs both press and
    // release through the UI. The id is echoed back.
    auto tapped = Drive(session, {{"cmd", "tap"}, {"path", "UiSample/Panel/StartButton"}, {"id", 1}});
    EXPECT_EQ(tapped["id"], 1);
    EXPECT_EQ(tapped["ok"], true) << tapped;
    EXPECT_EQ(tapped["hit"], "UiSample/Panel/StartButton");
    EXPECT_EQ(clicks, 1);

    // The answer holds the real text while the label shows the mask. "Hasło123" is 8 characters
    // but 9 bytes in UTF-8, and the 8 stars show that characters are counted.
    auto typed = Drive(session, {{"cmd", "type"}, {"path", "UiSample/Panel/Password"}, {"text", "Hasło123"}});
    EXPECT_EQ(typed["text"], "Hasło123") << typed;
    EXPECT_EQ(Drive(session, {{"cmd", "state"}, {"path", "UiSample/Panel/Password/Text"}})["text"], "********");
    EXPECT_EQ(Drive(session, {{"cmd", "state"}, {"path", "UiSample/Panel/Password/Placeholder"}})["visible"], true);

    auto link = Drive(session, {{"cmd", "tap"}, {"path", "UiSample/Panel/Links"}, {"link", "Tutorial"}});
    EXPECT_EQ(link["link"], "Tutorial") << link;
    auto web = Drive(session, {{"cmd", "tap"}, {"path", "UiSample/Panel/Links"}, {"link", "https://example.org"}});
    EXPECT_EQ(web["link"], "https://example.org") << web;
    // Still 1 from the first tap: following the two links did not press the button.
    EXPECT_EQ(clicks, 1);

    auto fill = Drive(session, {{"cmd", "state"}, {"path", "UiSample/Panel/Timer/Fill"}});
    EXPECT_NEAR(fill["fillAmount"].get<double>(), 0.3, 1e-6);
    EXPECT_EQ(fill["sprite"], "ring");
    EXPECT_EQ(fill["interactable"], true);

    // Rows below the list's viewport are laid out but clipped away.
    EXPECT_EQ(Drive(session, {{"cmd", "state"}, {"path", "UiSample/Panel/List/Viewport/Content/Row01"}})["visible"], true);
    EXPECT_EQ(Drive(session, {{"cmd", "state"}, {"path", "UiSample/Panel/List/Viewport/Content/Row30"}})["visible"], false);
    auto visible = Drive(session, {{"cmd", "visible"}});
    ASSERT_TRUE(visible["objects"].is_array());
    bool titleShown = false;
    for (const auto& entry : visible["objects"]) {
        // Objects without a text give an empty string here instead of throwing, so they are passed
        // over.
        titleShown = titleShown || entry.value("text", "") == "Zażółć gęślą jaźń — ekran próbny";
    }
    EXPECT_TRUE(titleShown) << visible;

    // The name is relative to the session's folder, and the test doesn't create "shots" itself.
    // The picture has the view's width, 270.
    auto shot = Drive(session, {{"cmd", "screenshot"}, {"file", "shots/sample.png"}});
    ASSERT_EQ(shot["ok"], true) << shot;
    const auto saved = LoadPng(output / "shots/sample.png");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Width(), 270);
}

TEST_F(UiSample, StateListsDesignerFieldsAndTheColourActuallyDrawn) {
    DriveSession session(stepper, nullptr, output);
    // The "components" list read below relies on this call, which hands the session the registry
    // and scenes.
    session.DescribeComponentsWith(registry, scenes);
    const auto fill = Drive(session, {{"cmd", "state"}, {"path", "UiSample/Panel/Timer/Fill"}});
    // Stays null when no component is an Image, which the is_object assertion then catches.
    nlohmann::json image;
    for (const auto& component : fill["components"]) {
        if (component["type"] == "Image") image = component;
    }
    ASSERT_TRUE(image.is_object()) << fill;
    // The component's field holds the content path, while the object's own "sprite" in the state
    // answer is the short name "ring".
    EXPECT_EQ(image["sprite"], "sprites/ring.png");
    EXPECT_EQ(image["imageType"], 1);
    EXPECT_EQ(fill["components"][0]["type"], "Transform") << "every component, in the object's order";
    EXPECT_EQ(fill["components"][1]["type"], "RectTransform");

    const std::string button = "UiSample/Panel/StartButton";
    const auto idle = Drive(session, {{"cmd", "state"}, {"path", button}});
    EXPECT_EQ(idle["drawnColor"], idle["color"]) << idle;
    // Held down: the colour block's pressed tint (0.7) is what is drawn.
    const auto rect = idle["rect"];
    // The rect is x, y, width, height in canvas units, so {100, 300, 600, 400} would give the
    // centre (400, 500). Mouse input takes screen positions, hence the conversion.
    ui.Input().MoveMouse(ui.Fit().CanvasToScreen(
        Vector2{rect[0].get<float>() + rect[2].get<float>() / 2, rect[1].get<float>() + rect[3].get<float>() / 2}));
    ui.Input().PressMouse(MouseButton::Left);
    // Frames have to run for the press to take effect, and the button stays held while the state
    // is read.
    Drive(session, {{"cmd", "advance"}, {"seconds", 0.3}});
    const auto held = Drive(session, {{"cmd", "state"}, {"path", button}});
    // The tint multiplies the image's own colour: 0.95 × 0.7 = 0.665 for red, while alpha stays 1.
    EXPECT_NEAR(held["drawnColor"][0].get<double>(), 0.95 * 0.7, 1e-4) << held;
    EXPECT_NEAR(held["drawnColor"][3].get<double>(), 1.0, 1e-4);
    ui.Input().ReleaseMouse(MouseButton::Left);
}

TEST_F(UiSample, WaitsAdvancesAndRefusesBadCommands) {
    DriveSession session(stepper, nullptr, output);
    auto advanced = Drive(session, {{"cmd", "advance"}, {"seconds", 0.5}});
    // 0.5 seconds in 30 frames means each virtual frame lasts 1/60 second.
    EXPECT_EQ(advanced["frames"], 30) << advanced;
    auto waited = Drive(session, {{"cmd", "wait"}, {"until", "visible"}, {"path", "UiSample/Panel/Title"}});
    EXPECT_EQ(waited["ok"], true) << waited;
    // The condition is checked before any frame runs, so a wait that already holds costs none.
    EXPECT_EQ(waited["frames"], 0);
    auto late = Drive(session, {{"cmd", "wait"}, {"until", "text"}, {"path", "UiSample/Panel/Title"}, {"text", "x"},
                                {"timeout", 0.25}});
    EXPECT_EQ(late["ok"], false);
    EXPECT_NE(late["error"].get<std::string>().find("timed out"), std::string::npos);
    // The advance and the timed-out wait add up to 0.5 + 0.25 = 0.75 seconds; the bound leaves a
    // little for rounding.
    EXPECT_GE(world.Time().time, 0.74);

    // Each line is sent raw, since the first isn't JSON, and paired with a part of the expected
    // error. The two screenshot lines show the order of checks: the bad path is refused for its
    // name although there is no view either, and only a good name gets as far as the missing view.
    const std::pair<const char*, const char*> refused[] = {
        {"not json", "not a JSON object"},
        {R"({"cmd":"fly"})", "unknown command fly"},
        {R"({"cmd":"tap","path":"UiSample/Nothing"})", "no object at UiSample/Nothing"},
        {R"({"cmd":"advance","frames":"many"})", "bad command"},
        {R"({"cmd":"screenshot","file":"../escape.png"})", "relative .png"},
        {R"({"cmd":"screenshot","file":"ok.png"})", "nothing to take a screenshot from"},
        {R"({"cmd":"type","path":"UiSample/Panel/Title","text":"a"})", "has no input field"},
        {R"({"cmd":"key","key":"F13"})", "unknown key"},
    };
    for (const auto& [line, error] : refused) {
        const auto answer = nlohmann::json::parse(session.Execute(line));
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_NE(answer.value("error", "").find(error), std::string::npos) << line << " → " << answer;
    }
    // None of the refusals ended the session; only quit does.
    EXPECT_FALSE(session.Finished());
    EXPECT_EQ(Drive(session, {{"cmd", "quit"}})["ok"], true);
    EXPECT_TRUE(session.Finished());
}

// On the real clock a wait runs paced frames until its limit, so that
// answers from outside (the network) can arrive meanwhile.
TEST_F(UiSample, RealClockWaitsRunFramesUntilTheLimit) {
    RealClock wall;
    World realWorld(wall, 1);
    UiSystem realUi(realWorld);
    // Without a virtual clock to move, the stepper depends on real time passing.
    FrameStepper realStepper(realWorld, realUi, nullptr);
    DriveSession session(realStepper, nullptr, output);
    int polled = 0;
    // True at the fourth check. The first three each fail and are followed by a frame, which gives
    // the 3 frames expected below, well before the limit of 5 seconds.
    session.AddCondition("answered", [&] { return ++polled > 3; });
    auto answered = Drive(session, {{"cmd", "wait"}, {"until", "answered"}, {"timeout", 5}});
    EXPECT_EQ(answered["ok"], true) << answered;
    EXPECT_EQ(answered["frames"], 3);

    const double before = wall.Now();
    // A missing object doesn't end a wait at once, as it does a tap, because it may still appear;
    // the wait lasts the full 0.1 seconds.
    auto late = Drive(session, {{"cmd", "wait"}, {"until", "visible"}, {"path", "Nowhere/At/All"}, {"timeout", 0.1}});
    EXPECT_EQ(late["ok"], false);
    EXPECT_GE(wall.Now() - before, 0.1);
}

}  // namespace
}  // namespace engine
