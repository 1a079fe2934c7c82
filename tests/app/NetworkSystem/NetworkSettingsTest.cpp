/*
 * Checks how command line arguments become the server address override. Each check builds a fresh
 * settings table, registers the network settings in it and loads the given arguments.
 */
#include <gtest/gtest.h>

#include "app/NetworkSystem/NetworkSettings.h"
#include "tests/support/SettingsLoads.h"

namespace app {
namespace {

engine::SettingsLoad Load(std::vector<std::string> args) {
    engine::SettingsTable table;
    RegisterNetworkSettings(table);
    // The path names no file, so a settings file on the machine cannot change what the tests see.
    return engine::Settings::Load(table, args, "/nonexistent/settings.toml");
}

TEST(NetworkSettings, ServerFlagOverridesTheContentAddressOnlyWhenGiven) {
    const auto given = test_support::SettingsOf(Load({"--server", "http://127.0.0.1:18080"}));
    EXPECT_EQ(ServerAddressOverrideFrom(given)->address, "http://127.0.0.1:18080");

    EXPECT_FALSE(ServerAddressOverrideFrom(test_support::SettingsOf(Load({}))));

    const auto trailing = Load({"--server=http://127.0.0.1:18080/"});
    EXPECT_NE(test_support::ErrorText(trailing).find("without a trailing '/'"), std::string::npos)
        << test_support::Outcome(trailing);
}

}  // namespace
}  // namespace app
