#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/front/SdlWindow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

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

// A real window (under Xvfb in CI): SDL events become taps, typing and keys
// in the letter-boxed canvas.
TEST(SdlWindow, FeedsWindowEventsToTheCanvas) {
    if (!SdlWindow::DisplayAvailable()) GTEST_SKIP() << "no display";
    auto font = TtfFont::OpenSystemFont();
    ASSERT_TRUE(font);
    auto window = SdlWindow::Open("test", 540, 960, *font);
    ASSERT_TRUE(window);

    RealClock clock;
    World world(clock, 1);
    UiSystem ui(world);
    ui.SetFont(*font);
    Scene& scene = world.CreateScene("Window");
    SceneObject& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<Canvas>();
    auto& watcher = canvas.AddComponent<EscapeWatcher>();
    SceneObject& buttonObject = canvas.CreateChild("Button");
    buttonObject.AddComponent<RectTransform>().layout = {{0, 0}, {0, 0}, {0, 0}, {200, 200}, {0, 0}};
    buttonObject.AddComponent<Image>();
    auto& button = buttonObject.AddComponent<Button>();
    SceneObject& fieldObject = canvas.CreateChild("Field");
    fieldObject.AddComponent<RectTransform>().layout = {{0, 0}, {0, 0}, {0, 400}, {400, 100}, {0, 0}};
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

}  // namespace
}  // namespace engine
