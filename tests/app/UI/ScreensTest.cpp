#include <gtest/gtest.h>

#include <filesystem>

#include "engine/image/Png.h"
#include "fixtures/PictureMatching.h"
#include "tools/screens/ScreenTour.h"

namespace tools::screens {
namespace {

namespace fs = std::filesystem;

// The screen tour drawn afresh matches the committed gallery pictures, so an
// unintended change of any screen's look fails here. After an intended one,
// `cmake --build --preset dev --target screens` redraws them.
TEST(Screens, EveryScreenLooksLikeItsCommittedPicture) {
    InterfaceStage stage(std::string(MARKERPLAY_SOURCE_DIR) + "/content");
    ASSERT_TRUE(stage.Loaded()) << stage.Error();
    const fs::path committed = fs::path(MARKERPLAY_SOURCE_DIR) / "docs/screens";
    const fs::path differing = fs::temp_directory_path() / ("markerplay-screens-" + std::to_string(::getpid()));
    for (const auto& stop : InterfaceTour()) {
        SCOPED_TRACE(stop.name);
        stop.act(stage);
        stage.Seconds(SettleSeconds);
        const engine::Texture shot = stage.Shot();
        const auto expected = engine::LoadPng(committed / (stop.name + ".png"));
        ASSERT_TRUE(expected) << "missing docs/screens/" << stop.name << ".png";
        const double share = fixtures::MatchingShare(shot, *expected, 8);
        if (share < 0.995) {
            fs::create_directories(differing);
            engine::SavePng(shot, differing / (stop.name + ".png"));
        }
        EXPECT_GE(share, 0.995) << "this drawing: " << differing / (stop.name + ".png");
    }
}

}  // namespace
}  // namespace tools::screens
