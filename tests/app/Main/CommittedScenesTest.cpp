// Every scene the repository ships is in the canonical compact form, so that
// hand edits and generated changes read the same in review.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Main/AppComponents.h"
#include "engine/scene/SceneFormat.h"
#include "tools/sceneformat/ConfigurationAssets.h"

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

std::string TextOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The formatter writes enum members by name; one written back as a number
// (by hand, or by a script that writes numbers) is refused here with its
// place and the names to choose from.
TEST(CommittedContent, NamesEveryEnumMember) {
    engine::ComponentRegistry registry;
    RegisterAppComponents(registry);
    int checked = 0;
    for (const char* folder : {"scenes", "prefabs", "config"}) {
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(MARKERPLAY_SOURCE_DIR) / "content" / folder)) {
            if (entry.path().extension() != ".json") continue;
            const std::string file = fs::relative(entry.path(), MARKERPLAY_SOURCE_DIR).string();
            std::vector<engine::Error> numbers;
            if (sceneformat::IsConfigurationAsset(entry.path())) {
                const auto asset = sceneformat::ConfigurationAssetOf(entry.path());
                ASSERT_TRUE(asset)
                    << file
                    << ": a configuration asset of no known record type (tools/sceneformat/ConfigurationAssets.h)";
                numbers = engine::EnumNumbersInRecordFile(TextOf(entry.path()), asset->enumNumbers);
            } else {
                numbers = engine::EnumNumbersInScene(TextOf(entry.path()), registry);
            }
            for (engine::Error& number : numbers) {
                ADD_FAILURE() << std::move(number).InFile(file).Text()
                              << "\n(markerplay-format-scene --enum-names writes the names)";
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace app
