/*
 * Plays the sequence game through its real buttons on a stepped clock, then checks the look of the
 * shipped scene. The fixture builds a small grid in memory, launches the game, watches which
 * buttons light up and presses them in turn, while panel, popup and results are read from the
 * shared mini-game world. Launch comes first in each game test, and presses follow only when a
 * showing is over, since the buttons are locked until then. The content tests at the end need no
 * running game: one loads the shipped scene, the other reads its JSON and pictures directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "app/Main/AppComponents.h"
#include "app/SimonSays/SimonButton.h"
#include "app/SimonSays/SimonSaysSystem.h"
#include "engine/image/Png.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/Games/MiniGameWorld.h"
#include "tests/app/Games/ShippedScene.h"

namespace app {
namespace {

// Gives all five states one colour, so reading normalColor tells which block a button wears
// whether or not it is enabled at that moment.
engine::ColorBlock Uniform(engine::Color colour) {
    engine::ColorBlock block;
    block.normalColor = block.highlightedColor = block.pressedColor = block.selectedColor = block.disabledColor = colour;
    return block;
}
const engine::Color Lit{1, 1, 0, 1};
const engine::Color Dark{0.3F, 0.3F, 0.3F, 1};
const engine::Color Red{1, 0, 0, 1};

struct SimonSaysTest : ::testing::Test {
    test::MiniGameWorld t;
    // The scene builder reads this when the game is launched, so a test that wants another grid
    // size must set it before calling Launch.
    int buttonCount = 9;

    // Registers a builder for the scene, launches the game and keeps a pointer to its system. The
    // timing is fixed here: each light lasts half a second, a right press is worth one point and
    // rounds are one second apart.
    void Launch() {
        t.scenes.builders["SimonSays"] = [this](engine::Scene& scene) {
            engine::SceneObject& grid = scene.CreateRoot("Grid");
            // The buttons are never handed to the system directly; this group name is the link
            // between the grid and the game.
            grid.AddComponent<ReferencesParent>("SIMON_SAYS_BUTTONS");
            for (int i = 0; i < buttonCount; ++i) {
                engine::SceneObject& object = grid.CreateChild("Button" + std::to_string(i));
                auto& image = object.AddComponent<engine::Image>();
                object.AddComponent<engine::Button>().targetGraphic = &image;
                auto& button = object.AddComponent<SimonButton>();
                fixtures::SetField(button, "highlightColorBlock", Uniform(Lit));
                fixtures::SetField(button, "defaultColorBlock", Uniform(Dark));
                fixtures::SetField(button, "redColorBlock", Uniform(Red));
            }
            auto& system = scene.CreateRoot("SimonSays").AddComponent<SimonSaysSystem>();
            fixtures::SetField(system, "secondForHighlight", 0.5F);
            fixtures::SetField(system, "pointsForRound", 1);
            fixtures::SetField(system, "delayBetweenRounds", 1.0F);
        };
        t.simon->Launch();
        system = t.simon->System();
        ASSERT_NE(system, nullptr);
    }
    // Valid until the scene is unloaded at the end of the frame the game finishes in.
    SimonSaysSystem* system = nullptr;
    SimonSaysSystem& System() { return *system; }
    // An id is a position in the system's own button list, the same numbering that AiClicks uses.
    engine::Button& ButtonOf(int id) { return *System().Buttons()[static_cast<std::size_t>(id)]->Object().GetComponent<engine::Button>(); }
    void Press(int id) { ButtonOf(id).OnPointerClick({}); }
    // Steps a tenth of a second at a time until the player's turn, recording
    // which button was lit in each step of the showing.
    std::vector<int> WatchShowing() {
        std::vector<int> lit;
        bool wasLit = false;
        // The cap of 1000 steps, 100 seconds of game time, keeps a showing that does not end from
        // hanging the test. A step of 0.1 is well below the half second a light lasts, so no light
        // falls between two looks.
        for (int frame = 0; frame < 1000 && System().IsShowingSequence(); ++frame) {
            t.Frame(0.1);
            int litNow = -1;
            for (int id = 0; id < buttonCount; ++id) {
                if (ButtonOf(id).Colors().normalColor == Lit) litNow = id;
            }
            // Only the change from dark to lit is recorded. A light seen in five steps counts
            // once, and the same button shown twice in a row counts twice, provided a dark step
            // lies between.
            if (litNow >= 0 && !wasLit) lit.push_back(litNow);
            wasLit = litNow >= 0;
        }
        return lit;
    }
    bool Interactable() {
        // One locked button is enough for false, so a false result does not mean that all of them
        // are locked.
        for (int id = 0; id < buttonCount; ++id) {
            if (!ButtonOf(id).IsInteractable()) return false;
        }
        return true;
    }
};

TEST_F(SimonSaysTest, RoundsGrowByOneAndEveryRightPressScores) {
    Launch();
    EXPECT_EQ(t.simonPanel->instructions.back(), "Obserwuj");
    EXPECT_FALSE(Interactable());
    t.Frame(1.9);
    EXPECT_TRUE(System().AiClicks().empty()) << "the first round waits two seconds";
    EXPECT_FLOAT_EQ(t.simonPanel->times.back(), 180.0F) << "and so does the clock";
    // 1.9 and 0.2 seconds add up to 2.1, just past the opening wait, so the first round has begun
    // with one entry in its sequence.
    t.Frame(0.2);
    ASSERT_EQ(System().AiClicks().size(), 1U);
    EXPECT_TRUE(System().IsShowingSequence());

    int expectedPoints = 0;
    for (std::size_t round = 1; round <= 3; ++round) {
        ASSERT_EQ(System().AiClicks().size(), round);
        EXPECT_FALSE(Interactable()) << "no presses during the showing";
        // The showing flag is already set when the last right press returns, through the delay
        // between rounds. Otherwise WatchShowing would come back at once with nothing recorded.
        EXPECT_EQ(WatchShowing(), System().AiClicks()) << "the whole sequence is shown from its start";
        EXPECT_EQ(t.simonPanel->instructions.back(), "Powtarzaj");
        EXPECT_TRUE(Interactable());
        // The loop runs over a copy because the last right press extends the sequence within the
        // call: the next round's size check passes without a frame in between.
        for (int id : std::vector<int>(System().AiClicks())) Press(id);
        // Round n takes n right presses at one point each, so three rounds give 1 + 2 + 3 = 6.
        expectedPoints += static_cast<int>(round);
        EXPECT_EQ(System().Points(), expectedPoints);
    }
    EXPECT_EQ(t.simonPanel->points.back(), 6);
    EXPECT_TRUE(t.results.empty());
}

TEST_F(SimonSaysTest, TheLastButtonNeverLightsSoPressingItEndsTheGame) {
    // With two buttons and the last one left out of the choice, 0 is the only id that can come up,
    // which makes the sequence predictable.
    buttonCount = 2;
    Launch();
    t.Frame(2.0);
    for (int round = 0; round < 4; ++round) {
        WatchShowing();
        for (int id : std::vector<int>(System().AiClicks())) Press(id);
    }
    // One entry from the first round and one for each of the four rounds completed: five in all,
    // every one 0.
    EXPECT_EQ(System().AiClicks(), std::vector<int>(5, 0));
    WatchShowing();
    Press(0);
    // In the fifth round the first press is right and scores; this one is wrong, since the second
    // entry is 0. The total is 1 + 2 + 3 + 4 + 1 = 11.
    Press(1);
    // The wrong press stays on screen, every button red, for the ending's beat.
    t.Frame(EndingBeatSeconds - 0.1);
    EXPECT_TRUE(t.results.empty());
    ASSERT_TRUE(t.SceneLoaded("SimonSays"));
    for (int id = 0; id < 2; ++id) {
        EXPECT_EQ(ButtonOf(id).Colors().normalColor, Red);
        EXPECT_FALSE(ButtonOf(id).IsInteractable());
    }
    t.EndingBeat();
    ASSERT_EQ(t.results.size(), 1U);
    EXPECT_EQ(t.results[0].Ending(), GameEnding::Mistake);
    EXPECT_EQ(t.results[0].Score(), 1 + 2 + 3 + 4 + 1) << "the right presses before the wrong one count";
    EXPECT_EQ(t.results[0].GameType(), common::GameType::SimonSays);
    // The result is reported first and the scene goes within the next frame, so the fixture's
    // system pointer must not be used after this step.
    t.Frame();
    EXPECT_FALSE(t.SceneLoaded("SimonSays"));
}

TEST_F(SimonSaysTest, ACancelDuringTheEndingsBeatCutsItShort) {
    Launch();
    t.Frame(2.0);
    WatchShowing();
    // Picks an id that is surely wrong: 1 when the sequence starts with 0, and 0 otherwise.
    Press(System().AiClicks()[0] == 0 ? 1 : 0);
    t.Frame(0.2);
    EXPECT_TRUE(t.results.empty());
    // A flow leaving the game's screen ends it through the cancel popup, as the popup's own confirmation does.
    t.cancelPopup->Confirm();
    t.Frame();
    ASSERT_EQ(t.results.size(), 1U);
    EXPECT_EQ(t.results[0].Ending(), GameEnding::Mistake) << "the game had ended by its own rule";
    t.Frame();
    EXPECT_FALSE(t.SceneLoaded("SimonSays"));
    EXPECT_EQ(t.cancelPopup->OnGameCanceled().SubscriberCount(), 0U);
    // Lets the time of the interrupted beat pass as well, to show that it does not report the same
    // game a second time.
    t.EndingBeat();
    EXPECT_EQ(t.results.size(), 1U);
}

TEST_F(SimonSaysTest, TheClockEndsTheGameWithEveryButtonRed) {
    Launch();
    t.Frame(2.0);
    WatchShowing();
    Press(System().AiClicks()[0]);
    // Nobody presses after the first round, so only the clock can end the game. The 200 one-second
    // steps exceed its 180 seconds, and the loop stops at the first result.
    for (int i = 0; i < 200 && t.results.empty(); ++i) t.Frame(1.0);
    ASSERT_EQ(t.results.size(), 1U);
    EXPECT_FLOAT_EQ(t.results[0].PlayTime(), 180.0F);
    EXPECT_EQ(t.simonPanel->times.back(), 0.0F);
}

TEST_F(SimonSaysTest, TheCancelPopupEndsTheGameEvenBeforeTheFirstRound) {
    Launch();
    t.PressBack();
    EXPECT_EQ(t.screens->journal.back(), "cancel popup shown") << "the back key works during the wait too";
    t.cancelPopup->Confirm();
    ASSERT_EQ(t.results.size(), 1U);
    // The clock had not started, as the opening wait was still running, so the play time is zero.
    // The result comes within the confirmation itself, with no beat before it.
    EXPECT_FLOAT_EQ(t.results[0].PlayTime(), 0.0F);
    EXPECT_TRUE(t.screens->Saw("cancel popup hidden"));
    t.Frame(3.0);  // the wait ends after the scene is gone
    EXPECT_FALSE(t.SceneLoaded("SimonSays"));
    EXPECT_EQ(t.results.size(), 1U);
    EXPECT_EQ(t.cancelPopup->OnGameCanceled().SubscriberCount(), 0U);
}

TEST_F(SimonSaysTest, ConfirmingTheCancelPopupMidGameKeepsTheElapsedTimeAndScore) {
    Launch();
    t.Frame(2.0);
    WatchShowing();
    Press(System().AiClicks()[0]);
    t.Frame(10.0);
    t.cancelPopup->Confirm();
    ASSERT_EQ(t.results.size(), 1U);
    EXPECT_EQ(t.results[0].Score(), 1);
    // Strictly more than the ten seconds stepped here, because the showing before it ran on the
    // same clock.
    EXPECT_GT(t.results[0].PlayTime(), 10.0F);
}

}  // namespace
}  // namespace app

namespace app {
namespace {

TEST(SimonSaysContent, TheShippedGridHoldsNineLargeButtonsWhoseLitLookShowsWhileTheyCannotBePressed) {
    test::ShippedScene shipped("SimonSays");
    ASSERT_TRUE(shipped.Loaded()) << shipped.error;
    auto& world = shipped.world;
    engine::UiSystem ui{world};
    // Without a layout pass the areas measured below would not hold their positions and sizes.
    ui.Layout();
    auto* system = world.FindComponent<SimonSaysSystem>();
    ASSERT_NE(system, nullptr);
    const auto buttons = world.FindScene("SimonSays")->Roots()[0]->GetComponentsInChildren<SimonButton>();
    ASSERT_EQ(buttons.size(), 9U);
    std::set<std::string> pictures;
    for (const SimonButton* button : buttons) {
        const auto& area = button->Object().GetComponent<engine::RectTransform>()->Area();
        EXPECT_GE(area.width, 240);
        EXPECT_GE(area.height, 240);
        EXPECT_GE(area.x, 48);
        EXPECT_LE(area.x + area.width, 1080 - 48);
        pictures.insert(button->Object().GetComponent<engine::Image>()->SpriteName());
    }
    EXPECT_EQ(pictures.size(), 9U) << "every button has its own shape";

    // Lit while disabled (the sequence is shown with the buttons locked) must differ from dark.
    system->Initialize(nullptr);
    engine::Button& first = *buttons[0]->Object().GetComponent<engine::Button>();
    const engine::Color dark = first.Colors().For(engine::SelectionState::Disabled);
    // The highlight's first step runs as soon as the sequence starts, so the lit colour can be
    // read without stepping a frame. The disabled state is compared because that is how the
    // buttons are drawn during a showing.
    system->StartSequence(buttons[0]->Highlight(1.0F));
    const engine::Color lit = first.Colors().For(engine::SelectionState::Disabled);
    EXPECT_GT(lit.r + lit.g + lit.b, dark.r + dark.g + dark.b + 0.5F);
}

// WCAG's relative luminance of an 8-bit colour tinted by a scene colour, as
// the renderer multiplies them.
double Luminance(engine::Rgba8 pixel, const nlohmann::json& tint) {
    double sum = 0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    const std::uint8_t channels[] = {pixel.r, pixel.g, pixel.b};
    for (int i = 0; i < 3; ++i) {
        // The channel is scaled to 0 to 1 and tinted before it is made linear; tinting afterwards
        // would give another result. White under a white tint sums to 0.2126 + 0.7152 + 0.0722 =
        // 1, and black gives 0.
        const double c = channels[i] / 255.0 * tint[i].get<double>();
        sum += weights[i] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

// Each symbol stands out from its button at 3 : 1 or more, unlit and lit,
// and a lit button from its unlit look at 2 : 1, judged on the drawn
// sprite's pixels under the button's colours.
TEST(SimonSaysContent, EverySymbolContrastsWithItsButtonUnlitAndLit) {
    std::ifstream file(MARKERPLAY_SOURCE_DIR "/content/scenes/SimonSays.json");
    const auto scene = nlohmann::json::parse(file);
    int buttons = 0;
    // The path follows the nesting in the file: first root, its first child, then the buttons.
    // Moving the grid in the scene means changing this line too.
    for (const auto& button : scene["objects"][0]["children"][0]["children"]) {
        nlohmann::json sprite;
        nlohmann::json colours;
        for (const auto& component : button["components"]) {
            if (component["type"] == "Image") sprite = component["sprite"];
            if (component["type"] == "SimonButton") colours = component;
        }
        ASSERT_TRUE(sprite.is_string() && colours.is_object()) << button["name"];
        const auto picture = engine::LoadPng(MARKERPLAY_SOURCE_DIR "/content/" + sprite.get<std::string>());
        ASSERT_TRUE(picture) << sprite;
        // The face left of the symbol, and the symbol's darkest opaque pixel.
        const engine::Rgba8 face = picture->GetPixel(40, picture->Height() / 2);
        // Starting from the face colour means that a picture without a darker symbol yields a
        // contrast of 1 and fails below. The scan covers the middle half in each direction and
        // skips pixels that are not fully opaque, whose colour would mix with what lies behind.
        engine::Rgba8 symbol = face;
        for (int y = picture->Height() / 4; y < picture->Height() * 3 / 4; ++y) {
            for (int x = picture->Width() / 4; x < picture->Width() * 3 / 4; ++x) {
                const engine::Rgba8 p = picture->GetPixel(x, y);
                if (p.a == 255 && p.r + p.g + p.b < symbol.r + symbol.g + symbol.b) symbol = p;
            }
        }
        for (const char* block : {"defaultColorBlock", "highlightColorBlock"}) {
            const auto& tint = colours[block]["normalColor"];
            // The lighter colour goes on top, as the ratio requires. A face of luminance 0.25 over
            // a symbol of 0.05 gives 0.30 / 0.10 = 3, just enough.
            const double contrast = (Luminance(face, tint) + 0.05) / (Luminance(symbol, tint) + 0.05);
            EXPECT_GE(contrast, 3.0) << button["name"] << " " << block;
        }
        // Lighting a button must still show plainly against its unlit look.
        const double lighting = (Luminance(face, colours["highlightColorBlock"]["normalColor"]) + 0.05) /
                                (Luminance(face, colours["defaultColorBlock"]["normalColor"]) + 0.05);
        EXPECT_GE(lighting, 2.0) << button["name"];
        ++buttons;
    }
    // Without this count, a list with no buttons in it would skip every check above and still
    // pass.
    EXPECT_EQ(buttons, 9);
}

}  // namespace
}  // namespace app
