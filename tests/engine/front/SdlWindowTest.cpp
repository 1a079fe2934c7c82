#include <gtest/gtest.h>

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "engine/front/DriveSession.h"
#include "engine/front/FrameStepper.h"
#include "engine/front/OffscreenView.h"
#include "engine/front/SdlWindow.h"
#include "engine/image/Png.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "fixtures/PictureMatching.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Records whether Escape reached the frame's input.
struct EscapeWatcher : Component {
    bool seen = false;
    void Update() override { seen = seen || World().Services().Get<Input>()->KeyDown(Key::Escape); }
};

void Push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// A real window (under Xvfb in CI; skipped with no display) over a world
// with one canvas, on a clock the test moves.
class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SdlWindow::DisplayAvailable()) GTEST_SKIP() << "no display";
        font = TtfFont::OpenSystemFont();
        ASSERT_TRUE(font);
        ui.SetFont(*font);
        canvas.AddComponent<Canvas>();
    }

    // A child of the canvas at a canvas position, its top-left corner there.
    SceneObject& Place(const char* name, Vector2 position, Vector2 size) {
        SceneObject& child = canvas.CreateChild(name);
        child.AddComponent<RectTransform>().layout = {{0, 0}, {0, 0}, position, size, {0, 0}};
        return child;
    }

    std::unique_ptr<TtfFont> font;
    VirtualClock clock;
    World world{clock, 1};
    UiSystem ui{world};
    Scene& scene = world.CreateScene("Window");
    SceneObject& canvas = scene.CreateRoot("Canvas");
};

// SDL events become taps, typing and keys in the letter-boxed canvas.
TEST_F(SdlWindowTest, FeedsWindowEventsToTheCanvas) {
    auto window = SdlWindow::Open("test", 540, 960, *font);
    ASSERT_TRUE(window);
    auto& watcher = canvas.AddComponent<EscapeWatcher>();
    SceneObject& buttonObject = Place("Button", {0, 0}, {200, 200});
    buttonObject.AddComponent<Image>();
    auto& button = buttonObject.AddComponent<Button>();
    SceneObject& fieldObject = Place("Field", {0, 400}, {400, 100});
    fieldObject.AddComponent<Image>();
    auto& field = fieldObject.AddComponent<InputField>();
    world.Activate(scene);
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    window->Run(world, ui, 2);

    // The 540 × 960 window shows the canvas at half size.
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 50, 50));
    window->Run(world, ui, 1);
    Push(MouseButton(SDL_MOUSEBUTTONUP, 50, 50));
    window->Run(world, ui, 1);
    EXPECT_EQ(clicks, 1);

    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 225));
    Push(MouseButton(SDL_MOUSEBUTTONUP, 100, 225));
    window->Run(world, ui, 2);
    ASSERT_TRUE(field.Focused());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "źdźbło", sizeof(text.text.text));
    Push(text);
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_AC_BACK;
    Push(escape);
    window->Run(world, ui, 1);
    EXPECT_EQ(field.Text(), "źdźbło");
    EXPECT_TRUE(watcher.seen);
}

// A still screen is drawn once and left in the window; a change on it, or
// the window being uncovered, draws it again.
TEST_F(SdlWindowTest, DrawsAStillScreenOnceAndAgainOnAChangeOrAWindowEvent) {
    auto window = SdlWindow::Open("test", 270, 480, *font);
    ASSERT_TRUE(window);
    auto& block = Place("Block", {100, 300}, {600, 400}).AddComponent<Image>();
    block.color = {0.9F, 0.3F, 0.1F, 1};
    Place("Title", {100, 1000}, {880, 200}).AddComponent<TextLabel>().SetText("Okno");
    world.Activate(scene);
    // The window's own opening sends events (shown, exposed) for a while:
    // until five frames in a row draw nothing.
    std::uint64_t first = 0;
    for (int i = 0; i < 60 && (i == 0 || first != window->FramesDrawn()); ++i) {
        first = window->FramesDrawn();
        window->Run(world, ui, 5);
    }
    ASSERT_GT(first, 0U);
    window->Run(world, ui, 3);
    EXPECT_EQ(window->FramesDrawn(), first);

    block.color = {0.1F, 0.3F, 0.9F, 1};
    window->Run(world, ui, 3);
    EXPECT_EQ(window->FramesDrawn(), first + 1);

    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    Push(exposed);
    window->Run(world, ui, 3);
    EXPECT_EQ(window->FramesDrawn(), first + 2);
}

// Driven through the drive protocol, the window shows the frames and its
// screenshots are its own pixels read back: at the window's size, not the
// headless frame's, and the same picture the headless renderer draws.
TEST_F(SdlWindowTest, DrivenScreenshotsAreTheWindowsPixelsAndClosingEndsTheSession) {
    auto window = SdlWindow::Open("test", 270, 480, *font);
    ASSERT_TRUE(window);
    Place("Block", {100, 300}, {600, 400}).AddComponent<Image>().color = {0.9F, 0.3F, 0.1F, 1};
    Place("Title", {100, 1000}, {880, 200}).AddComponent<TextLabel>().SetText("Okno");
    world.Activate(scene);

    const test_support::TempFolder temp;
    const auto& folder = temp.Path();
    FrameStepper stepper(world, ui, &clock);
    DriveSession session(stepper, window.get(), folder);
    const auto shot = nlohmann::json::parse(session.Execute(R"({"cmd":"advance","frames":3})"));
    ASSERT_EQ(shot["ok"], true) << shot;
    const auto answer = nlohmann::json::parse(session.Execute(R"({"cmd":"screenshot","file":"window.png"})"));
    ASSERT_EQ(answer["ok"], true) << answer;
    const auto taken = LoadPng(folder / "window.png");
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->Width(), 270);
    EXPECT_EQ(taken->Height(), 480);
    auto headless = OffscreenView::Create(270, 480, *font);
    ASSERT_TRUE(headless);
    EXPECT_GT(fixtures::MatchingShare(*taken, headless->Render(ui), 8), 0.99);

    EXPECT_FALSE(session.Finished());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    session.Execute(R"({"cmd":"advance","frames":1})");
    EXPECT_TRUE(session.Finished());
}

}  // namespace
}  // namespace engine
