#pragma once
// Where this user's settings and data live, resolved once from the environment
// the way desktop programs do (XDG base directories, falling back to HOME).

#include <filesystem>
#include <functional>

namespace engine {

struct UserFolders {
    std::filesystem::path configHome;  // empty when neither XDG_CONFIG_HOME nor HOME is set
    std::filesystem::path dataHome;    // empty when neither XDG_DATA_HOME nor HOME is set

    // Reads the variables through `getVariable` (std::getenv by default) so that
    // tests can supply their own environment.
    static UserFolders FromEnvironment(const std::function<const char*(const char*)>& getVariable);
    static UserFolders FromEnvironment();

    // The application's own folders below the user's.
    std::filesystem::path DefaultSettingsFile() const;
    std::filesystem::path DefaultDataFolder() const;
};

}  // namespace engine
