// The shipped interface in a real window (under Xvfb in the tests), read back
// pixel by pixel: at a phone's proportions the portrait canvas fills the
// window; at a desktop size it is scaled to the window's height, whole and
// centred between black bars. Nothing of a screen is cut off: every object
// the screen shows lies inside the canvas, and so inside the window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Games/GameResult.h"
#include "app/UI/Panels/PanelsController.h"
#include "app/UI/UIMediator.h"
#include "engine/device/DateCulture.h"
#include "engine/front/OffscreenView.h"
#include "engine/front/SdlWindow.h"
#include "fixtures/PictureMatching.h"
#include "tests/app/UI/UiTestWorld.h"

namespace app {
namespace {

struct WindowSize {
    int width;
    int height;
};

bool IsBar(engine::Rgba8 p) { return p.r == 0 && p.g == 0 && p.b == 0; }

struct InterfaceWindow : ::testing::Test {
    test::UiTestWorld ui;
    engine::IcuDateCulture dates{"pl_PL"};
    UIMediator* mediator = nullptr;

    void SetUp() override {
        if (!engine::SdlWindow::DisplayAvailable()) GTEST_SKIP() << "no display";
        ASSERT_TRUE(ui.font);
        ui.world.Services().Set<engine::IDateCulture>(dates);
        auto loaded = ui.scenes->LoadSceneAsync("Interface");
        ASSERT_TRUE(loaded->succeeded) << loaded->error;
        ui.Step();
        mediator = &ui.Get<UIMediator>("MainUI");
    }

    // The screens a user meets most, each shown fully before it is checked.
    std::vector<std::pair<std::string, std::function<void()>>> Screens() {
        return {
            {"login", [this] { mediator->PresentLoginForm(); }},
            {"main menu", [this] { mediator->PresentSuccessfulLogin(); }},
            {"game start", [this] { mediator->PresentStartedGame(common::GameType::Quiz); }},
            {"finished", [this] { mediator->PresentGameFinish(GameResult(83.4F, 25, common::GameType::Memo)); }},
            {"start popup", [this] { mediator->PresentPlayableGame(common::GameType::Packages); }},
        };
    }

    // Every object the screen shows, with its canvas rectangle.
    std::vector<std::pair<std::string, engine::Rect>> ShownObjects() {
        std::vector<std::pair<std::string, engine::Rect>> shown;
        const auto visible = ui.Drive({{"cmd", "visible"}});
        for (const auto& object : visible["objects"]) {
            const auto state = ui.Drive({{"cmd", "state"}, {"path", object["path"]}});
            const auto& r = state["rect"];
            shown.emplace_back(object["path"], engine::Rect{r[0], r[1], r[2], r[3]});
        }
        return shown;
    }
};

TEST_F(InterfaceWindow, FillsAPhoneWindowAndFitsADesktopOneBetweenBars) {
    const engine::Vector2 canvas = ui.ui.CanvasSize();
    for (const WindowSize size : {WindowSize{540, 960}, WindowSize{1280, 800}, WindowSize{800, 1000}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        auto window = engine::SdlWindow::Open("Markerplay", size.width, size.height, *ui.font);
        ASSERT_TRUE(window);
        auto offscreen = engine::OffscreenView::Create(size.width, size.height, *ui.font);
        ASSERT_TRUE(offscreen);
        const engine::CanvasFit fit = engine::CanvasFit::For(canvas, {float(size.width), float(size.height)});
        // The canvas's place in the window, in whole pixels.
        const int left = static_cast<int>(fit.offset.x + 0.5F);
        const int top = static_cast<int>(fit.offset.y + 0.5F);
        const int right = static_cast<int>(fit.offset.x + canvas.x * fit.scale + 0.5F);
        const int bottom = static_cast<int>(fit.offset.y + canvas.y * fit.scale + 0.5F);
        ASSERT_GE(left, 0);
        ASSERT_LE(right, size.width);
        ASSERT_LE(bottom, size.height);

        for (const auto& [name, show] : Screens()) {
            SCOPED_TRACE(name);
            show();
            ui.Seconds(1.2);
            window->CommandDone(ui.ui);  // takes the window's events, its size among them
            const auto captured = window->Capture(ui.ui);
            ASSERT_TRUE(captured);
            const engine::Texture& frame = *captured;
            ASSERT_EQ(frame.Width(), size.width);
            ASSERT_EQ(frame.Height(), size.height);
            EXPECT_EQ(ui.ui.Fit().scale, fit.scale) << "the window's size reached the canvas";

            // Bars outside the canvas, the interface's own pixels inside it,
            // to the canvas's edges.
            long barPixels = 0;
            long barInside = 0;
            for (int y = 0; y < size.height; ++y) {
                for (int x = 0; x < size.width; ++x) {
                    const bool inside = x >= left && x < right && y >= top && y < bottom;
                    const bool nearEdge = std::abs(x - left) <= 1 || std::abs(x - right) <= 1;
                    const bool bar = IsBar(frame.GetPixel(x, y));
                    if (!inside && !nearEdge && !bar) ++barPixels;
                    if (inside && !nearEdge && bar) ++barInside;
                }
            }
            EXPECT_EQ(barPixels, 0) << "pixels drawn outside the canvas";
            EXPECT_LT(barInside, static_cast<long>(size.width) * size.height / 1000)
                << "the background leaves the canvas bare";
            for (const int x : {left + 2, (left + right) / 2, right - 3}) {
                EXPECT_FALSE(IsBar(frame.GetPixel(x, top))) << "top edge at " << x;
                EXPECT_FALSE(IsBar(frame.GetPixel(x, bottom - 1))) << "bottom edge at " << x;
            }

            // The window shows what the frame drawn in memory at its size
            // holds. An accelerated renderer scales pictures and glyphs with
            // its own filter, which differs from the software one's at their
            // edges when the scale is not a round one.
            EXPECT_GT(fixtures::MatchingShare(frame, offscreen->Render(ui.ui), 8), 0.97) << window->RendererName();

            for (const auto& [path, rect] : ShownObjects()) {
                EXPECT_TRUE(rect.x >= -0.5F && rect.y >= -0.5F && rect.x + rect.width <= canvas.x + 0.5F &&
                            rect.y + rect.height <= canvas.y + 0.5F)
                    << path << " reaches out of the canvas: " << rect.x << "," << rect.y << " " << rect.width << "x"
                    << rect.height;
            }
        }
    }
}

}  // namespace
}  // namespace app
