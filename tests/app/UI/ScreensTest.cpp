#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/text/TtfFont.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "tools/screens/Gallery.h"
#include "tools/screens/ScreenAudit.h"

namespace tools::screens {
namespace {

namespace fs = std::filesystem;

// The screen tour drawn afresh matches the committed gallery pictures pixel
// for pixel at every screen size, and every screen passes the audit (text
// inside its box, targets large and apart). After an intended change of the
// look, `cmake --build --preset dev --target screens` redraws them.
TEST(Screens, EveryScreenLooksLikeItsCommittedPictureAndPassesTheAudit) {
    InterfaceStage stage(std::string(MARKERPLAY_SOURCE_DIR) + "/content");
    ASSERT_TRUE(stage.Loaded()) << stage.Error();
    const fs::path differing = fs::temp_directory_path() / ("markerplay-screens-" + std::to_string(::getpid()));
    for (const std::string& fault : CheckGallery(stage, fs::path(MARKERPLAY_SOURCE_DIR) / "docs/screens", differing)) {
        ADD_FAILURE() << fault;
    }
}

// The audit names each fault a player would meet: two buttons 12 units apart
// (as the popups' were), a target too small, text that runs out of its box.
TEST(ScreenAudit, NamesCrowdedAndSmallTargetsAndOverflowingText) {
    auto font = engine::TtfFont::OpenSystemFont();
    ASSERT_NE(font, nullptr);
    engine::VirtualClock clock;
    engine::World world{clock, 1};
    engine::UiSystem ui{world};
    ui.SetFont(*font);
    engine::Scene& scene = world.CreateScene("Audit");
    engine::SceneObject& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<engine::Canvas>();
    const auto box = [&](const std::string& name, engine::Rect area) -> engine::SceneObject& {
        engine::SceneObject& object = canvas.CreateChild(name);
        object.AddComponent<engine::RectTransform>().layout = {
            {0, 0}, {0, 0}, {area.x, area.y}, {area.width, area.height}, {0, 0}};
        return object;
    };
    const auto button = [&](const std::string& name, engine::Rect area) {
        engine::SceneObject& object = box(name, area);
        object.AddComponent<engine::Button>().targetGraphic = &object.AddComponent<engine::Image>();
    };
    button("Left", {64, 100, 432, 136});
    button("Right", {508, 100, 432, 136});
    button("Far", {64, 400, 432, 136});
    button("Tiny", {64, 700, 100, 100});
    auto& label = box("Label", {64, 1000, 400, 60}).AddComponent<engine::TextLabel>();
    label.raycastTarget = false;
    label.style.fontSize = 40;
    label.SetText("Zażółć gęślą jaźń, a potem jeszcze raz i jeszcze raz.");
    world.Activate(scene);
    world.Step();
    ui.Layout();
    EXPECT_EQ(AuditScreen(ui, *font),
              (std::vector<std::string>{"Canvas/Label: the text runs out of its 400×60 at (64, 1000)",
                                        "Canvas/Left and Canvas/Right: 12 units apart",
                                        "Canvas/Tiny: a target of 100×100 at (64, 700)"}));

    label.minFontSize = 32;  // shrinking is not enough: the text still runs out
    world.Step();
    ui.Layout();
    EXPECT_EQ(AuditScreen(ui, *font).front(), "Canvas/Label: the text runs out of its 400×60 at (64, 1000)");
}

}  // namespace
}  // namespace tools::screens
