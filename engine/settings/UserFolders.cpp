/*
 * Picks the user's config and data folders from environment variables and derives the
 * application's paths below them. Both lookups go through one fallback chain, and an empty path
 * carries "not found" through to the callers.
 */
#include "engine/settings/UserFolders.h"

#include <cstdlib>
#include <string_view>

namespace engine {

namespace {

constexpr std::string_view applicationFolder = "markerplay";

// XDG says a relative value is invalid and must be ignored.
std::filesystem::path BaseFolder(const std::function<const char*(const char*)>& getVariable, const char* xdgName,
                                 const std::filesystem::path& belowHome) {
    // Testing the first character also rejects a variable set to empty text, so HOME is tried
    // next.
    if (const char* xdg = getVariable(xdgName); xdg != nullptr && xdg[0] == '/') return xdg;
    if (const char* home = getVariable("HOME"); home != nullptr && home[0] == '/')
        return std::filesystem::path(home) / belowHome;
    return {};
}

}  // namespace

UserFolders UserFolders::FromEnvironment(const std::function<const char*(const char*)>& getVariable) {
    return {BaseFolder(getVariable, "XDG_CONFIG_HOME", ".config"),
            BaseFolder(getVariable, "XDG_DATA_HOME", std::filesystem::path(".local") / "share")};
}

UserFolders UserFolders::FromEnvironment() {
    return FromEnvironment([](const char* name) { return std::getenv(name); });
}

std::filesystem::path UserFolders::DefaultSettingsFile() const {
    // Without this check the join would give the relative path "markerplay/settings.toml", which
    // depends on the working directory.
    if (configHome.empty()) return {};
    return configHome / applicationFolder / "settings.toml";
}

std::filesystem::path UserFolders::DefaultDataFolder() const {
    if (dataHome.empty()) return {};
    return dataHome / applicationFolder;
}

}  // namespace engine
