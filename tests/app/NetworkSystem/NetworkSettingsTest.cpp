/*
 * Runs command lines through the settings loader with the network settings registered, then checks
 * the server address override: present when the flag is given, empty when it is not, and a failed
 * load when the address is malformed.
 */
#include <gtest/gtest.h>

#include "app/NetworkSystem/NetworkSettings.h"

namespace app {
namespace {

engine::SettingsLoad Load(std::vector<std::string> args) {
    engine::SettingsTable table;
    RegisterNetworkSettings(table);
    return engine::Settings::Load(table, args, "/nonexistent/settings.toml");
}

TEST(NetworkSettings, ServerFlagOverridesTheContentAddressOnlyWhenGiven) {
    const auto given = Load({"--server", "http://127.0.0.1:18080"});
    ASSERT_TRUE(given.settings) << given.error;
    EXPECT_EQ(ServerAddressOverrideFrom(*given.settings)->address, "http://127.0.0.1:18080");

    const auto absent = Load({});
    ASSERT_TRUE(absent.settings) << absent.error;
    EXPECT_FALSE(ServerAddressOverrideFrom(*absent.settings));

    // The '=' spelling is parsed as well, so what fails here is the address check.
    const auto trailing = Load({"--server=http://127.0.0.1:18080/"});
    EXPECT_FALSE(trailing.settings);
    EXPECT_NE(trailing.error.find("without a trailing '/'"), std::string::npos) << trailing.error;
}

}  // namespace
}  // namespace app
