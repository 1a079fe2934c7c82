/*
 * Checks which folders are derived from the environment, using a map in place of the real
 * variables so that the machine's own settings play no part.
 */
#include "engine/settings/UserFolders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace engine {
namespace {

UserFolders FromVariables(const std::map<std::string, std::string>& variables) {
    // Gives nullptr for a variable that is not set, as getenv does. The returned pointer points
    // into the map, so it is valid only while the map lives.
    return UserFolders::FromEnvironment([&](const char* name) -> const char* {
        auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    });
}

TEST(UserFoldersTest, XdgVariablesWinOverHomeAndRelativeOnesAreIgnored) {
    UserFolders xdg = FromVariables({{"HOME", "/home/ala"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/data"}});
    EXPECT_EQ(xdg.DefaultSettingsFile(), "/cfg/markerplay/settings.toml");
    EXPECT_EQ(xdg.DefaultDataFolder(), "/data/markerplay");

    // A relative XDG_DATA_HOME counts as unset, so both paths fall back to folders below HOME.
    UserFolders home = FromVariables({{"HOME", "/home/ala"}, {"XDG_DATA_HOME", "relative"}});
    EXPECT_EQ(home.DefaultSettingsFile(), "/home/ala/.config/markerplay/settings.toml");
    EXPECT_EQ(home.DefaultDataFolder(), "/home/ala/.local/share/markerplay");

    UserFolders none = FromVariables({});
    EXPECT_TRUE(none.DefaultSettingsFile().empty());
    EXPECT_TRUE(none.DefaultDataFolder().empty());
}

}  // namespace
}  // namespace engine
