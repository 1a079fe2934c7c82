// The panel-toggle sources, the busy animation and the scroll view wrapper in
// a world with a UI system, tapped through its event system.

#include <gtest/gtest.h>

#include <cmath>

#include "app/UI/ButtonWrappers/PanelToggleButtonWrapper.h"
#include "app/UI/Elements/HyperlinksWrapper.h"
#include "app/UI/Elements/LoadingAnimator.h"
#include "app/UI/Elements/ScrollRectWrapper.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Easing.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "fixtures/SetField.h"

namespace app {
namespace {

// A power of two, so that times and the animation's steps add up exactly.
constexpr float Frame = 1.0F / 64;

// Every byte is 20 canvas units wide, so link areas are easy to aim at.
struct FixedFont final : engine::IFont {
    float Advance(std::string_view text, int) const override { return 20.F * static_cast<float>(text.size()); }
    float LineHeight(int) const override { return 50; }
};

// Members are built in declaration order, which matters here: the world needs the clock, the UI
// system needs the world, and the scene and canvas references are taken from the finished world.
// The scene starts inactive, so each test can add and set up its components before activating it.
struct UiElements : ::testing::Test {
    engine::VirtualClock clock;
    engine::World world{clock, 1};
    engine::UiSystem ui{world};
    FixedFont font;
    engine::RecordingUrlOpener opener;
    engine::Scene& scene = world.CreateScene("Test");
    engine::SceneObject& canvas = scene.CreateRoot("Canvas");

    UiElements() {
        canvas.AddComponent<engine::Canvas>();
        ui.SetFont(font);
        ui.SetScreenSize(engine::UiSystem::ReferenceResolution);  // window pixels are canvas units
        world.Services().Set<engine::IUrlOpener>(opener);
    }

    // The area is counted in canvas units from the canvas origin, so a test can aim its taps with
    // the same numbers it gave here.
    engine::SceneObject& Box(const std::string& name, engine::Rect area) {
        engine::SceneObject& object = canvas.CreateChild(name);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.layout = {{0, 0}, {0, 0}, {area.x, area.y}, {area.width, area.height}, {0, 0}};
        return object;
    }
    // Input set between two calls is seen by the next world step, because BeginFrame comes only
    // after that step. Calling it first would start a new input frame before the world had looked
    // at the press or release.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(Frame);
            world.Step();
            ui.Input().BeginFrame();
        }
    }
    // Press and release fall in separate frames, so the event system meets the button down before
    // it meets it up. One tap therefore costs two frames.
    void Tap(engine::Vector2 p) {
        ui.Input().MoveMouse(p);
        ui.Input().PressMouse(engine::MouseButton::Left);
        Step();
        ui.Input().ReleaseMouse(engine::MouseButton::Left);
        Step();
    }
};

TEST_F(UiElements, AToggleButtonRaisesItsPanelOnEveryClick) {
    engine::SceneObject& object = Box("Rewards", {0, 0, 200, 100});
    object.AddComponent<engine::Image>();
    object.AddComponent<engine::Button>();
    auto& wrapper = object.AddComponent<PanelToggleButtonWrapper>();
    // The panel is set by field name, before activation. The assertion catches a renamed field,
    // which would otherwise leave the wrapper with its default panel.
    ASSERT_TRUE(fixtures::SetField(wrapper, "panelToToggleTo", PanelType::Rewards));
    world.Activate(scene);
    Step();
    Tap({50, 50});  // no subscriber yet: nothing happens
    std::vector<PanelType> toggled;
    wrapper.OnPanelToggleTriggered().Subscribe([&](PanelType panel) { toggled.push_back(panel); });
    Tap({50, 50});
    Tap({150, 50});
    Tap({500, 50});  // beside the button
    // Two entries for four taps: the click made before subscribing is not replayed, and x = 500
    // lies outside the 200 wide button.
    EXPECT_EQ(toggled, (std::vector<PanelType>{PanelType::Rewards, PanelType::Rewards}));
}

TEST_F(UiElements, LinksToTheTutorialSwitchPanelsAndEveryOtherLinkGoesToTheUrlOpener) {
    // Each link is 5 bytes (100 units) wide, one space (20 units) apart.
    engine::SceneObject& object = Box("Text", {0, 0, 1080, 100});
    auto& label = object.AddComponent<engine::TextLabel>();
    label.SetText(R"(<link="Tutorial">aaaaa</link> <link="tutorial">bbbbb</link> )"
                  R"(<link="https://example.org/">ccccc</link> <link="file:///etc/passwd">ddddd</link>)");
    auto& wrapper = object.AddComponent<HyperlinksWrapper>();
    world.Activate(scene);
    std::vector<PanelType> toggled;
    wrapper.OnPanelToggleTriggered().Subscribe([&](PanelType panel) { toggled.push_back(panel); });
    // The links can be hit only once the label has been laid out, so frames pass before the first
    // tap.
    Step(2);

    // From left to right the links cover 0 to 100, 120 to 220, 240 to 340 and 360 to 460. The taps
    // at 50, 170, 290 and 410 hit their middles, 110 falls in the first gap, and 900 is beyond all
    // four.
    Tap({50, 20});
    EXPECT_EQ(toggled, (std::vector<PanelType>{PanelType::Tutorial}));
    EXPECT_TRUE(opener.requested.empty());
    Tap({170, 20});
    Tap({290, 20});
    Tap({410, 20});
    Tap({110, 20});  // the space between two links
    Tap({900, 20});  // past the last link
    EXPECT_EQ(toggled.size(), 1U);
    // The panel link is matched by case: "Tutorial" toggles the panel, while "tutorial" is passed
    // on like an ordinary address.
    EXPECT_EQ(opener.requested, (std::vector<std::string>{"tutorial", "https://example.org/", "file:///etc/passwd"}));
    // The opener records what it was asked for apart from what it opened. The wrapper passes all
    // three on, and of these the opener accepts just the https address.
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://example.org/"}));

    // A touch wins over wherever the mouse was left.
    ui.Input().MoveMouse({290, 20});
    // The mouse rests on the third link while the finger is on the first. A second toggle with no
    // fourth request shows that the touch position was used.
    ui.Input().SetTouch({1, engine::TouchPhase::Began, {50, 20}});
    Step();
    ui.Input().SetTouch({1, engine::TouchPhase::Ended, {50, 20}});
    Step();
    EXPECT_EQ(toggled.size(), 2U);
    EXPECT_EQ(opener.requested.size(), 3U);
}

// The animator's fill amounts, frame by frame, as the curve gives them.
std::vector<float> Expected(float speed, float delay, float strength, int frames) {
    // Rebuilds the animation independently of the component: fill, pause, empty, pause, repeated
    // until enough frames exist. The first entry is the fill after one step, not the starting
    // value.
    std::vector<float> fills;
    auto ease = [](float t) { return engine::Evaluate(engine::Ease::InOut, t); };
    const int pause = static_cast<int>(std::lround(delay / Frame));
    while (static_cast<int>(fills.size()) < frames) {
        // At speed 1 the steps of 1/64 reach exactly 1 after 64 frames, at speed 2 after 32. The
        // clamp below only matters for speeds whose steps would overshoot.
        for (float v = 0; v < 1;) {
            v += Frame * speed;
            fills.push_back(std::clamp(std::pow(ease(v), strength), 0.F, 1.F));
        }
        // A pause repeats the last fill for delay / Frame frames: 64 for a delay of 1, 32 for 0.5.
        fills.insert(fills.end(), pause, fills.back());
        for (float v = 1; v > 0;) {
            v -= Frame * speed;
            // Emptying runs the curve on 1 - v and subtracts the result from 1, and only then
            // applies the strength, so the power acts on the fill itself.
            fills.push_back(std::clamp(std::pow(1 - ease(1 - v), strength), 0.F, 1.F));
        }
        fills.insert(fills.end(), pause, fills.back());
    }
    // Whole cycles are appended above, so the surplus frames are cut off here.
    fills.resize(static_cast<std::size_t>(frames));
    return fills;
}

TEST_F(UiElements, TheLoadingAnimationFollowsTheEaseCurveThroughItsFourPhases) {
    const struct {
        float speed;
        float delay;
        float strength;
        int phaseFrames;  // frames of one fill phase
    } cases[] = {{1, 1, 1, 64}, {2, 1, 1, 32}, {1, 0.5F, 2, 64}};
    for (const auto& c : cases) {
        // One number tells the cases apart in a failure: 101, 201 and 102.
        SCOPED_TRACE(c.speed * 100 + c.strength);
        engine::SceneObject& object = Box("Busy", {0, 0, 100, 100});
        auto& image = object.AddComponent<engine::Image>();
        image.type = engine::ImageType::Filled;
        auto& animator = object.AddComponent<LoadingAnimator>();
        fixtures::SetField(animator, "animationSpeed", c.speed);
        fixtures::SetField(animator, "animationDelay", c.delay);
        fixtures::SetField(animator, "animationStrength", c.strength);
        // Only the first case finds the scene inactive. The later ones add their object to a scene
        // that is already live, so the animation has to start correctly both ways.
        if (!scene.Live()) {
            Step();  // the world's first frame, which has no time step
            world.Activate(scene);
        }

        // Two fill phases and two pauses: 256 frames for the first case, 192 for each of the
        // others.
        const int cycle = 2 * c.phaseFrames + 2 * static_cast<int>(std::lround(c.delay / Frame));
        std::vector<float> fills;
        std::vector<engine::FillDirection> directions;
        // Recording runs one fill phase past a full cycle, so that the return to the clockwise
        // direction is covered too.
        for (int frame = 0; frame < cycle + c.phaseFrames; ++frame) {
            Step();
            fills.push_back(image.FillAmount());
            directions.push_back(image.fillDirection);
        }
        const std::vector<float> expected = Expected(c.speed, c.delay, c.strength, cycle + c.phaseFrames);
        for (std::size_t i = 0; i < fills.size(); ++i) ASSERT_NEAR(fills[i], expected[i], 1e-4F) << "frame " << i;
        EXPECT_EQ(fills[static_cast<std::size_t>(c.phaseFrames - 1)], 1.0F) << "the fill phase ends full";
        // Half a cycle is one phase plus one pause, so this is the last frame of emptying: index
        // 191 in the first case. Exact equality holds because the steps add up without rounding.
        EXPECT_EQ(fills[static_cast<std::size_t>(cycle / 2 + c.phaseFrames - 1)], 0.0F) << "the empty phase ends empty";
        EXPECT_EQ(directions.front(), engine::FillDirection::Clockwise);
        // Looks one frame past the first frame of emptying, by when the direction must have
        // turned.
        EXPECT_EQ(directions[static_cast<std::size_t>(cycle / 2 + 1)], engine::FillDirection::CounterClockwise);
        EXPECT_EQ(directions.back(), engine::FillDirection::Clockwise);
        world.Destroy(object);
        Step();
    }
}

TEST_F(UiElements, AScrollViewOpensAtItsTopLeftEnd) {
    engine::SceneObject& object = Box("List", {0, 0, 500, 500});
    auto& scroll = object.AddComponent<engine::ScrollRect>();
    scroll.horizontal = true;
    object.AddComponent<ScrollRectWrapper>();
    world.Activate(scene);
    // The opposite corner is set after activation and before the first step, so the position found
    // afterwards has to come from the wrapper and cannot be a starting value left alone.
    scroll.SetNormalizedPosition({1, 0});
    Step();
    EXPECT_EQ(scroll.NormalizedPosition(), (engine::Vector2{0, 1}));
}

TEST_F(UiElements, AMissingWidgetIsReportedWithTheObjectsPath) {
    // The capture has to exist before activation, since the components may report as soon as they
    // come alive.
    engine::LogCapture log;
    Box("Bare", {0, 0, 10, 10}).AddComponent<LoadingAnimator>();
    Box("Plain", {0, 0, 10, 10}).AddComponent<HyperlinksWrapper>();
    world.Activate(scene);
    Step();
    EXPECT_TRUE(log.Contains("LoadingAnimator on Canvas/Bare needs Image on the same object", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("HyperlinksWrapper on Canvas/Plain needs TextLabel", engine::LogLevel::Error));
}

}  // namespace
}  // namespace app
