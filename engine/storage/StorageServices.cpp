/*
 * Declares the two storage settings and turns their values into a data folder path and a
 * credential store. Both choices are fallback chains that end in a usable default, with a warning
 * in the log when it is reached.
 */
#include "engine/storage/StorageServices.h"

#include "engine/core/Log.h"
#include "engine/storage/FileCredentialStore.h"
#include "engine/storage/SecretServiceCredentialStore.h"

namespace engine {

namespace {

constexpr const char* dataFolderKey = "storage.dataFolder";
constexpr const char* credentialStoreKey = "storage.credentialStore";

}  // namespace

void RegisterStorageSettings(SettingsTable& table) {
    table.AddText(dataFolderKey, "data", "DIR",
                  "folder of the application's persistent data (default: $XDG_DATA_HOME/markerplay)");
    table
        .AddText(credentialStoreKey, "credential-store", "auto|file",
                 "where remembered credentials go: the desktop keyring when one answers, or a private file", "auto")
        .validate = [](const SettingValue& value) {
        const auto& text = std::get<std::string>(value);
        return Require(text == "auto" || text == "file", "must be auto or file");
    };
}

std::filesystem::path DataFolderPath(const Settings& settings, const UserFolders& userFolders) {
    // A configured folder wins and is returned unchanged. Otherwise, with only HOME=/home/user
    // set, the result is /home/user/.local/share/markerplay.
    if (const std::string& configured = settings.Text(dataFolderKey); !configured.empty()) return configured;
    if (std::filesystem::path folder = userFolders.DefaultDataFolder(); !folder.empty()) return folder;
    Log::Warning("Neither XDG_DATA_HOME nor HOME is set; the data folder is ./markerplay-data");
    return "markerplay-data";
}

std::unique_ptr<ICredentialStore> OpenCredentialStore(const Settings& settings, IDataFolder& folder) {
    // Stays as it is unless "auto" is set and Connect fails, which overwrites it with the
    // service's message.
    std::string reason = "the file store was chosen in the settings";
    if (settings.Text(credentialStoreKey) == "auto") {
        if (auto keyring = SecretServiceCredentialStore::Connect(reason)) return keyring;
    }
    Log::Warning("No keyring was found (" + reason + "); credentials are kept in " +
                 folder.PathOf(FileCredentialStore::fileName) + ", readable by this user only");
    return std::make_unique<FileCredentialStore>(folder);
}

}  // namespace engine
