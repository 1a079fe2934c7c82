// docs/settings.md is what users read to configure the client: every
// registered setting must appear there under its key and its flag.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/Main/ClientSettings.h"

namespace engine {
namespace {

TEST(SettingsDocsTest, EveryRegisteredSettingIsDocumented) {
    SettingsTable table;
    app::RegisterClientSettings(table);

    std::ifstream in(std::string(MARKERPLAY_SOURCE_DIR) + "/docs/settings.md");
    ASSERT_TRUE(in) << "docs/settings.md is missing";
    std::ostringstream text;
    text << in.rdbuf();
    const std::string docs = text.str();

    for (const SettingDefinition& definition : table.Definitions()) {
        EXPECT_NE(docs.find("`" + definition.key + "`"), std::string::npos) << definition.key;
        if (!definition.flag.empty()) {
            EXPECT_NE(docs.find("`--" + definition.flag), std::string::npos) << definition.flag;
        }
    }
}

}  // namespace
}  // namespace engine
