// Every scene the repository ships is in the canonical compact form, so that
// hand edits and generated changes read the same in review.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Main/AppComponents.h"
#include "engine/scene/SceneFormat.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(CommittedScenes, AreInCanonicalForm) {
    engine::ComponentRegistry registry;
    RegisterAppComponents(registry);
    int checked = 0;
    for (const char* folder : {"scenes", "prefabs"}) {
        const fs::path root = fs::path(MARKERPLAY_SOURCE_DIR) / "content" / folder;
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".json") continue;
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            auto formatted = engine::FormatScene(text.str(), registry);
            ASSERT_TRUE(formatted) << formatted.Failure().Text();
            EXPECT_TRUE(formatted.Value() == text.str())
                << "not in canonical form: run build/dev/tools/sceneformat/markerplay-format-scene " << entry.path();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace app
