#include <gtest/gtest.h>

#include <filesystem>

#include "tools/screens/Gallery.h"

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

}  // namespace
}  // namespace tools::screens
