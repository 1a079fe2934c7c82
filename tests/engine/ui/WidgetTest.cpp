/*
 * Drives the UI widgets through whole frames of a small world and checks what they report, draw
 * and answer to. A test builds objects under a canvas, activates the scene and steps once so that
 * the tree is in place, then queues mouse, touch or key input and steps again to have it handled.
 * Time comes from a virtual clock that moves only with those steps, so fades can be checked at
 * exact frames. Drawing is checked through the node order of the UI tree or through the commands
 * of a draw list, and no window is needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextScroller.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "fixtures/FixedWidthFont.h"

namespace engine {
namespace {

constexpr float Frame = 1.0F / 60;

// A world with a UI system on a virtual clock, a canvas of the reference
// size shown 1:1, and helpers that tap through the event system.
struct UiFixture : ::testing::Test {
    // The order of these members matters: the world is built on the clock, the UI system on the
    // world, and the canvas in a scene of that world.
    VirtualClock clock;
    World world{clock, 1};
    UiSystem ui{world};
    Scene& scene = world.CreateScene("Test");
    SceneObject& canvas = scene.CreateRoot("Canvas");

    UiFixture() { canvas.AddComponent<Canvas>(); }

    SceneObject& Box(SceneObject& parent, const std::string& name, Rect area) {
        SceneObject& object = parent.CreateChild(name);
        auto& rect = object.AddComponent<RectTransform>();
        // With anchors and pivot all at zero, the area's position and size count as they stand,
        // measured from the parent's corner. Y grows downwards.
        rect.layout = {{0, 0}, {0, 0}, {area.x, area.y}, {area.width, area.height}, {0, 0}};
        return object;
    }
    Button& ButtonAt(SceneObject& parent, const std::string& name, Rect area) {
        SceneObject& object = Box(parent, name, area);
        auto& image = object.AddComponent<Image>();
        auto& button = object.AddComponent<Button>();
        // The image is what the button tints as its state changes.
        button.targetGraphic = &image;
        return button;
    }
    // Input queued before the call is handled by the world's step. BeginFrame comes last, so that
    // the next input frame starts only once this one has been used.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(Frame);
            world.Step();
            ui.Input().BeginFrame();
        }
    }
    // Takes a frame of its own, so that press and release of a tap are never handled in the same
    // frame.
    void Press(Vector2 p) {
        ui.Input().MoveMouse(p);
        ui.Input().PressMouse(MouseButton::Left);
        Step();
    }
    void Release(Vector2 p) {
        ui.Input().MoveMouse(p);
        ui.Input().ReleaseMouse(MouseButton::Left);
        Step();
    }
    void Tap(Vector2 p) {
        Press(p);
        Release(p);
    }
};

using Widgets = UiFixture;

TEST_F(Widgets, ClickNeedsPressAndReleaseOnTheSameButton) {
    Button& left = ButtonAt(canvas, "Left", {0, 0, 100, 100});
    Button& right = ButtonAt(canvas, "Right", {200, 0, 100, 100});
    world.Activate(scene);
    int leftClicks = 0;
    int rightClicks = 0;
    left.AddListener([&] { ++leftClicks; });
    const SubscriptionId id = right.AddListener([&] { ++rightClicks; });
    Step();

    Tap({50, 50});
    EXPECT_EQ(leftClicks, 1);
    Press({50, 50});
    Release({250, 50});  // released over another button: no click for either
    EXPECT_EQ(leftClicks, 1);
    EXPECT_EQ(rightClicks, 0);
    Tap({150, 50});  // between the buttons
    EXPECT_EQ(leftClicks + rightClicks, 1);

    right.RemoveListener(id);
    Tap({250, 50});
    EXPECT_EQ(rightClicks, 0);
    // This listener adds 10, so the total tells which one survived if the removal fails: 2 for the
    // first, 11 for the second, 12 for both.
    left.AddListener([&] { leftClicks += 10; });
    left.RemoveAllListeners();
    Tap({50, 50});
    EXPECT_EQ(leftClicks, 1);
}

TEST_F(Widgets, TouchesTapLikeTheMouseAndLinksAreFoundInWindowPixels) {
    Button& button = ButtonAt(canvas, "B", {0, 0, 100, 100});
    auto& label = Box(canvas, "Label", {0, 200, 1080, 100}).AddComponent<TextLabel>();
    label.SetText("<link=\"Tutorial\">samouczek</link>");
    const fixtures::FixedWidthFont font(20, 50);
    ui.SetFont(font);
    ui.SetScreenSize({540, 960});  // half size: window pixels are half canvas units
    world.Activate(scene);
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    Step();
    // Window (25, 25) is canvas (50, 50), inside the button. The touch begins and ends in separate
    // frames, and once the second is over it must no longer be counted.
    ui.Input().SetTouch({7, TouchPhase::Began, {25, 25}});
    Step();
    ui.Input().SetTouch({7, TouchPhase::Ended, {25, 25}});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui.Input().TouchCount(), 0);

    DrawList list;
    ui.BuildDrawList(list);  // lays the label out
    // Nine letters at 20 units make a link 180 wide. Window x 50 is canvas 100 and inside it,
    // window x 200 is canvas 400 and outside.
    EXPECT_EQ(label.LinkAtScreenPoint({50, 110}), "Tutorial");  // canvas (100, 220)
    EXPECT_EQ(label.LinkAtScreenPoint({200, 110}), std::nullopt);  // past the 180-unit link
}

TEST_F(Widgets, LinksAreDrawnInTheirColourUnderlinedAndAnswerTapsAcrossTheirTargetHeight) {
    auto& label = Box(canvas, "Label", {0, 200, 1080, 120}).AddComponent<TextLabel>();
    label.style.vertical = VerticalAlign::Middle;
    label.linkColor = {1, 0.5F, 0, 1};
    label.linkTargetHeight = 120;
    label.SetText("Zobacz, <link=\"Tutorial\">jak grać</link>.");
    const fixtures::FixedWidthFont font(20, 40);
    ui.SetFont(font);
    world.Activate(scene);
    Step();
    DrawList list;
    ui.BuildDrawList(list);

    // The line is 40 units high in the middle of 120 (240..280); the link
    // answers across the label's whole height.
    EXPECT_EQ(label.LinkAt({200, 245}), "Tutorial");
    EXPECT_EQ(label.LinkAt({200, 205}), "Tutorial");
    EXPECT_EQ(label.LinkAt({200, 315}), "Tutorial");
    EXPECT_EQ(label.LinkAt({200, 325}), std::nullopt);  // below the label
    EXPECT_EQ(label.LinkAt({100, 245}), std::nullopt);  // "Zobacz, " is no link

    // The green channel is enough to tell the runs apart: 0.5 in the link colour, 1 in the plain
    // text.
    std::vector<std::pair<std::string, float>> runs;
    int underlines = 0;
    for (const DrawCommand& command : list.Commands()) {
        if (const auto* text = std::get_if<DrawText>(&command)) runs.emplace_back(text->text, text->color.g);
        // The scene holds nothing but the label, so a polygon in the list can only be an
        // underline.
        if (const auto* polygon = std::get_if<DrawPolygon>(&command)) {
            ++underlines;
            EXPECT_FLOAT_EQ(polygon->points[0].x, 160);  // under "jak grać", from 8 code points in
            EXPECT_FLOAT_EQ(polygon->points[2].y - polygon->points[0].y, 4);
        }
    }
    // The plain colour has to return after the link, and the space before the link belongs to the
    // first run.
    EXPECT_EQ(runs, (std::vector<std::pair<std::string, float>>{{"Zobacz, ", 1}, {"jak grać", 0.5F}, {".", 1}}));
    EXPECT_EQ(underlines, 1);
}

TEST_F(Widgets, CanvasGroupsBlockOrPassRaysAndDisableWhatIsBelowThem) {
    Button& below = ButtonAt(canvas, "Below", {0, 0, 200, 200});
    SceneObject& overlay = Box(canvas, "Overlay", {0, 0, 200, 200});
    // The group governs Above, which is a child of the overlay, but not Below, which is the
    // overlay's sibling and lies under it.
    auto& group = overlay.AddComponent<CanvasGroup>();
    Button& above = ButtonAt(overlay, "Above", {0, 0, 200, 200});
    world.Activate(scene);
    int belowClicks = 0;
    int aboveClicks = 0;
    below.AddListener([&] { ++belowClicks; });
    above.AddListener([&] { ++aboveClicks; });
    Step();

    Tap({100, 100});
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);

    group.interactable = false;  // still covers the lower button, but does nothing
    Tap({100, 100});
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);
    // The button's own interactable flag was never touched: the state comes from the group above
    // it.
    EXPECT_EQ(above.State(), SelectionState::Disabled);

    group.blocksRaycasts = false;  // rays pass through to what lies below
    Tap({100, 100});
    EXPECT_EQ(belowClicks, 1);

    // Both flags are put back first, so that the zero alpha is the only thing that could stop the
    // tap.
    group.blocksRaycasts = true;
    group.interactable = true;
    group.alpha = 0;  // invisible is not transparent to rays
    Tap({100, 100});
    EXPECT_EQ(aboveClicks, 2);
}

// A popup layer kept inside the first canvas's tree, but sorting on its own,
// lies above a second canvas that sorts above the first; without the
// override it stays where its root canvas is.
TEST_F(Widgets, ANestedCanvasThatOverridesSortingIsDrawnAndHitByItsOwnOrder) {
    SceneObject& layer = Box(canvas, "Layer", {0, 0, 1080, 1920});
    layer.AddComponent<CanvasGroup>().alpha = 0.5F;
    SceneObject& popups = Box(layer, "Popups", {0, 0, 1080, 1920});
    auto& popupsCanvas = popups.AddComponent<Canvas>();
    popupsCanvas.overrideSorting = true;
    popupsCanvas.sortingOrder = 2;
    Button& popup = ButtonAt(popups, "Popup", {100, 100, 200, 200});
    // Added after the layer in the same canvas, so by tree order alone the panel would cover the
    // popup.
    Button& underPopups = ButtonAt(canvas, "Panel", {100, 100, 200, 200});
    SceneObject& game = scene.CreateRoot("Game");
    game.AddComponent<Canvas>().sortingOrder = 1;
    Button& card = ButtonAt(game, "Card", {100, 100, 200, 200});
    world.Activate(scene);
    std::vector<std::string> clicks;
    popup.AddListener([&] { clicks.push_back("popup"); });
    underPopups.AddListener([&] { clicks.push_back("panel"); });
    card.AddListener([&] { clicks.push_back("card"); });
    Step();

    // All three buttons cover the same square from 100 to 300, so the click goes to whichever is
    // sorted on top.
    Tap({200, 200});
    EXPECT_EQ(clicks, std::vector<std::string>{"popup"});
    std::vector<std::string> drawn;
    // Nodes come in drawing order, lowest first. Those without a graphic, such as the layer, are
    // left out.
    for (const UiNode& node : ui.Tree().Nodes()) {
        if (node.graphic) drawn.push_back(node.object->Name());
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"Panel", "Card", "Popup"}));
    // Overriding the order does not cut the popup off from the tree: it still inherits alpha from
    // the layer.
    EXPECT_FLOAT_EQ(ui.Tree().Find(popup.Object())->alpha, 0.5F) << "the layer's group still applies";
    EXPECT_EQ(ui.Tree().Find(popup.Object())->canvas, canvas.GetComponent<Canvas>()) << "drawn in its root's pass";

    // The popup falls back to its root canvas, which sorts below the game canvas with order 1, so
    // the card is now on top.
    popupsCanvas.overrideSorting = false;
    Step();
    Tap({200, 200});
    EXPECT_EQ(clicks.back(), "card");
}

// The tree is gathered again only when the scene's structure changes, so
// each kind of change must show in the next layout, and moving a rectangle
// (which is no structural change) must too.
TEST_F(Widgets, TheTreeFollowsEveryChangeOfTheScene) {
    SceneObject& first = Box(canvas, "First", {0, 0, 100, 100});
    first.AddComponent<Image>();
    SceneObject& second = Box(canvas, "Second", {0, 0, 100, 100});
    SceneObject& other = scene.CreateRoot("Other");
    auto& otherCanvas = other.AddComponent<Canvas>();
    otherCanvas.sortingOrder = 1;
    Box(other, "Top", {0, 0, 100, 100}).AddComponent<Image>();
    world.Activate(scene);
    // Lays out without stepping the world, so a change has to show at the very next layout.
    auto drawn = [&] {
        ui.Layout();
        std::string names;
        for (const UiNode& node : ui.Tree().Nodes()) {
            if (node.graphic) names += node.object->Name() + " ";
        }
        return names;
    };
    EXPECT_EQ(drawn(), "First Top ");
    // The object was there from the start but had no graphic, so only now does it appear in the
    // list.
    second.AddComponent<Image>();
    EXPECT_EQ(drawn(), "First Second Top ") << "a component added";
    Box(second, "Child", {0, 0, 10, 10}).AddComponent<Image>();
    EXPECT_EQ(drawn(), "First Second Child Top ") << "an object added";
    first.SetActive(false);
    EXPECT_EQ(drawn(), "Second Child Top ") << "an object deactivated";
    first.SetActive(true);
    otherCanvas.sortingOrder = -1;
    EXPECT_EQ(drawn(), "Top First Second Child ") << "reactivated, and a canvas sorted below";
    // Unlike the changes above, destroying and unloading are given a step before the result is
    // read. The child goes together with its parent.
    world.Destroy(second);
    Step();
    EXPECT_EQ(drawn(), "Top First ") << "an object destroyed";
    first.GetComponent<RectTransform>()->layout.anchoredPosition = {300, 400};
    ui.Layout();
    EXPECT_EQ(ui.Tree().Find(first)->area.x, 300) << "a rectangle moved";
    EXPECT_EQ(ui.Tree().Find(first)->area.y, 400);
    world.UnloadScene(scene);
    Step();
    EXPECT_EQ(drawn(), "") << "the scene unloaded";
}

TEST_F(Widgets, ButtonTintFollowsItsStatesAndFadeDuration) {
    Button& button = ButtonAt(canvas, "B", {0, 0, 100, 100});
    ColorBlock colors;
    colors.normalColor = {1, 1, 1, 1};
    colors.highlightedColor = {0, 0, 1, 1};
    colors.pressedColor = {1, 0, 0, 1};
    colors.selectedColor = {0, 1, 0, 1};
    colors.disabledColor = {0.5F, 0.5F, 0.5F, 1};
    // Tints are multiplied and then clamped to 1. The grey of 0.5 therefore comes out as 2 × 0.5 =
    // 1, full white.
    colors.colorMultiplier = 2;
    colors.fadeDuration = 0.2F;
    // The pointer is parked outside the button before the scene starts, so that the first state is
    // the normal one and not a hover.
    ui.Input().MoveMouse({500, 500});
    world.Activate(scene);
    button.SetColors(colors);
    Step();
    const Graphic& image = *button.targetGraphic;
    EXPECT_EQ(image.Tint(), (Color{1, 1, 1, 1}));  // 2 × white, clamped

    ui.Input().MoveMouse({50, 50});
    Step(3);  // hover: fading to highlighted over 0.2 s
    EXPECT_EQ(button.State(), SelectionState::Highlighted);
    // After 3 frames 0.05 s of the 0.2 s have passed, so red must have left 1 without having
    // reached 0.
    EXPECT_GT(image.Tint().r, 0.F);
    EXPECT_LT(image.Tint().r, 1.F);
    // Together with the 3 frames before, this makes 0.25 s, enough for the fade to finish.
    Step(12);
    EXPECT_EQ(image.Tint(), (Color{0, 0, 1, 1}));

    Press({50, 50});
    // Only the state is checked here: after one frame the tint is still on its way to the pressed
    // colour.
    EXPECT_EQ(button.State(), SelectionState::Pressed);
    Release({50, 50});
    ui.Input().MoveMouse({500, 500});
    Step(15);
    EXPECT_EQ(button.State(), SelectionState::Selected);  // the last one pressed stays selected
    EXPECT_EQ(image.Tint(), (Color{0, 1, 0, 1}));

    // Disabled while the 0.2 s fade is still in force. The new set with no duration must end that
    // fade, since no step follows before the tint is read.
    button.SetInteractable(false);
    colors.fadeDuration = 0;
    button.SetColors(colors);  // a new set applies whole and at once
    EXPECT_EQ(image.Tint(), (Color{1, 1, 1, 1}));  // 2 × grey
}

TEST_F(Widgets, InputFieldTakesFocusByTapAndTypedTextUntilEnter) {
    SceneObject& fieldObject = Box(canvas, "Field", {0, 0, 400, 80});
    auto& background = fieldObject.AddComponent<Image>();
    auto& text = Box(fieldObject, "Text", {0, 0, 400, 80}).AddComponent<TextLabel>();
    auto& placeholder = Box(fieldObject, "Placeholder", {0, 0, 400, 80}).AddComponent<TextLabel>();
    auto& field = fieldObject.AddComponent<InputField>();
    field.targetGraphic = &background;
    field.textComponent = &text;
    field.placeholder = &placeholder;
    field.contentType = ContentType::Password;
    world.Activate(scene);
    std::vector<std::string> ended;
    field.OnEndEdit().Subscribe([&](const std::string& value) { ended.push_back(value); });
    Step();

    // Text typed without a focused field is dropped, not kept for later: the checks after the tap
    // would otherwise find it in front of the password.
    ui.Input().Type("ignored");  // nothing has the focus yet
    Step();
    EXPECT_EQ(field.Text(), "");
    EXPECT_TRUE(placeholder.Enabled());

    Tap({10, 10});
    EXPECT_TRUE(field.Focused());
    // The last letter takes two bytes in UTF-8, yet the single Backspace below must remove it
    // whole.
    ui.Input().Type("tajne1ł");
    Step();
    ui.Input().PressKey(Key::Backspace);
    Step();
    EXPECT_EQ(field.Text(), "tajne1");
    // The label shows one star for each of the six characters, while the field itself keeps the
    // real text.
    EXPECT_EQ(text.Text(), "******");
    EXPECT_FALSE(placeholder.Enabled());

    ui.Input().PressKey(Key::Enter);
    Step();
    EXPECT_FALSE(field.Focused());
    // Enter reports the end of editing exactly once, and with the real text instead of the stars.
    EXPECT_EQ(ended, std::vector<std::string>{"tajne1"});
}

TEST_F(Widgets, ScrollViewMovesItsContentByDragAndWheel) {
    SceneObject& view = Box(canvas, "View", {0, 0, 200, 400});
    view.AddComponent<Image>();
    SceneObject& viewport = Box(view, "Viewport", {0, 0, 200, 400});
    viewport.AddComponent<RectMask>();
    SceneObject& content = viewport.CreateChild("Content");
    auto& contentRect = content.AddComponent<RectTransform>();
    // The anchors span the viewport's width, so the content takes its width from there. Its height
    // is a fixed 1400, which leaves 1400 - 400 = 1000 units of travel.
    contentRect.layout = {{0, 0}, {1, 0}, {0, 0}, {0, 1400}, {0.5F, 0}};
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = &contentRect;
    scroll.viewport = viewport.GetComponent<RectTransform>();
    world.Activate(scene);
    Step();
    EXPECT_EQ(contentRect.Area().y, 0);
    // 1 stands for the top of the content and 0 for the bottom.
    EXPECT_EQ(scroll.NormalizedPosition().y, 1);

    // Drag the pointer up by 500 of the content's 1000 units of travel; the
    // first 20 units only reach the drag threshold and move nothing.
    Press({100, 300});
    // The 25 moves of 20 units cover 500. The first is used up by the threshold, so the content
    // travels 480 and the position is 1 - 480 / 1000 = 0.52. The pointer leaves the view on the
    // way, and the drag must go on regardless.
    for (float y = 280; y >= -200; y -= 20) {
        ui.Input().MoveMouse({100, y});
        Step();
    }
    Release({100, -200});
    Step();
    EXPECT_NEAR(scroll.NormalizedPosition().y, 0.52F, 1e-4);
    EXPECT_NEAR(contentRect.Area().y, -480, 0.1);

    ui.Input().MoveMouse({100, 200});
    ui.Input().Scroll(-100);  // far past the end: held at the bottom
    Step(2);
    EXPECT_EQ(scroll.NormalizedPosition().y, 0);
    EXPECT_EQ(contentRect.Area().y, -1000);
}

// Type whose width and line height follow its size, so that shrinking shows.
class ScalingFont final : public IFont {
public:
    float Advance(std::string_view utf8, int size) const override {
        float width = 0;
        for (char c : utf8) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character and add no width. A two-byte
            // letter at size 40 is thus 20 units wide, not 40.
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) width += 0.5F * static_cast<float>(size);
        }
        return width;
    }
    float LineHeight(int size) const override { return 1.25F * static_cast<float>(size); }
};

TEST_F(Widgets, LabelsShrinkToTheirFloorAndThenScroll) {
    const ScalingFont font;
    ui.SetFont(font);
    SceneObject& object = Box(canvas, "Label", {100, 100, 400, 90});
    auto& label = object.AddComponent<TextLabel>();
    label.style.fontSize = 40;
    label.minFontSize = 32;
    object.AddComponent<TextScroller>();
    world.Activate(scene);
    DrawList list;

    // Two lines of 50 units are too tall for 90; at 36 they are 45 each.
    label.SetText("aaaa bbbb cccc dddd eeee ffff gggg hhhh");
    Step();
    ui.BuildDrawList(list);
    // The 39 characters take two lines at these sizes. At 37 they would need 2 × 46.25 = 92.5
    // units, so 36 is the largest size that fits into 90.
    EXPECT_EQ(label.FittedFontSize(), 36);
    EXPECT_FALSE(label.Overflows());
    EXPECT_EQ(label.ScrollRange(), 0);

    // Ten lines of 40 units at the floor: 310 units to scroll, the text drawn
    // from the top and clipped to the label.
    std::string longText;
    // At the floor of 32 a character is 16 units wide, so 24 of them take 384 of the 400 units and
    // no line wraps.
    for (int i = 0; i < 10; ++i) longText += "aaaaaaaaaaaaaaaaaaaaaaaa\n";
    // The last line break would otherwise leave an empty eleventh line and change the scroll
    // range.
    longText.pop_back();
    label.SetText(longText);
    Step();
    // Starts from an empty list so that commands of the earlier, shorter text cannot be mistaken
    // for this one's.
    list = {};
    ui.BuildDrawList(list);
    EXPECT_EQ(label.FittedFontSize(), 32);
    EXPECT_TRUE(label.Overflows());
    // Ten lines of 40 units less the 90 visible ones leave 310.
    EXPECT_FLOAT_EQ(label.ScrollRange(), 310);
    // Guards the checks in the loop, which would all pass if nothing were drawn.
    bool anyText = false;
    for (const DrawCommand& command : list.Commands()) {
        const auto* drawn = std::get_if<DrawText>(&command);
        if (drawn == nullptr) continue;
        anyText = true;
        EXPECT_EQ(drawn->fontSize, 32);
        EXPECT_FLOAT_EQ(drawn->clip.y, 100);
        EXPECT_FLOAT_EQ(drawn->clip.height, 90);
    }
    EXPECT_TRUE(anyText);

    // A drag up by 200 units (the first 20 reach the threshold) and a wheel
    // step far past the end, held there.
    Press({300, 150});
    // Ten moves of 20 units, the first spent on the threshold, leave an offset of 180.
    for (float y = 130; y >= -50; y -= 20) {
        ui.Input().MoveMouse({300, y});
        Step();
    }
    Release({300, -50});
    EXPECT_FLOAT_EQ(label.ScrollOffset(), 180);
    ui.Input().MoveMouse({300, 150});
    ui.Input().Scroll(-100);
    Step(2);
    EXPECT_FLOAT_EQ(label.ScrollOffset(), 310);
    list = {};
    ui.BuildDrawList(list);
    // At the full offset the first line starts 310 units above the label's top, at -210.
    EXPECT_EQ(label.Layout(font, {100, 100, 400, 90}).Lines().front().position.y, 100 - 310);

    label.SetText("krótko");  // a new text starts at its top
    // Read without a step in between: setting the text resets the offset by itself.
    EXPECT_EQ(label.ScrollOffset(), 0);
}

TEST_F(Widgets, FadesAreAwaitableAndTimedByTheFrameClock) {
    auto& group = Box(canvas, "Panel", {0, 0, 100, 100}).AddComponent<CanvasGroup>();
    group.alpha = 0;
    struct Fader : Component {
        // Has to be set before Show is started, since the sequence dereferences it at its first
        // fade.
        CanvasGroup* group = nullptr;
        double endedAt = -1;
        Sequence Show() {
            co_await FadeAlpha(*group, 1, 0.5F);
            // Reached only when the sequence resumes after the first fade, so the recorded time
            // shows how long the wait took.
            endedAt = World().Time().time;
            co_await FadeAlpha(*group, 0.25F, 0);  // lands at once
        }
    };
    auto& fader = canvas.AddComponent<Fader>();
    fader.group = &group;
    world.Activate(scene);
    Step();
    fader.StartSequence(fader.Show());
    Step(15);  // a quarter second: half way, eased
    EXPECT_NEAR(group.alpha, 0.5F, 0.03F);
    EXPECT_EQ(fader.endedAt, -1);
    Step(15);
    EXPECT_EQ(group.alpha, 1);
    // The fade has reached 1, but the waiting sequence needs one more frame to resume, note the
    // time and run the instant second fade.
    Step(1);
    EXPECT_NEAR(fader.endedAt, 0.5 + Frame, 2.5 * Frame);
    EXPECT_EQ(group.alpha, 0.25F);
    EXPECT_FALSE(ui.Tweens().AnyRunning());

    // A fade outlives the sequence that started it.
    fader.StartSequence(fader.Show());
    Step(3);
    fader.StopAllSequences();
    // Stopped 0.05 s into the fade, the rest still has to run by itself, and 40 frames are more
    // than the 0.45 s left. The final 1 also shows that the second fade, to 0.25, never started.
    Step(40);
    EXPECT_EQ(group.alpha, 1);
}

}  // namespace
}  // namespace engine
