#pragma once
// The storage services of a desktop client, built from the settings and
// owned together: the data folder, the key-value store and the credential
// store. Install() makes them findable through a world's service locator; the
// DesktopStorage must outlive every world it is installed in.

#include <memory>

#include "engine/core/ServiceLocator.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileKeyValueStore.h"
#include "engine/storage/StorageServices.h"

namespace engine {

class DesktopStorage {
public:
    DesktopStorage(const Settings& settings, const UserFolders& userFolders)
        : folder(DataFolderPath(settings, userFolders)),
          preferences(folder),
          credentials(OpenCredentialStore(settings, folder)) {}
    DesktopStorage(const DesktopStorage&) = delete;
    DesktopStorage& operator=(const DesktopStorage&) = delete;

    void Install(ServiceLocator& services) {
        services.Set<IDataFolder>(folder);
        services.Set<IKeyValueStore>(preferences);
        services.Set<ICredentialStore>(*credentials);
    }

    DataFolder folder;
    FileKeyValueStore preferences;
    std::unique_ptr<ICredentialStore> credentials;
};

}  // namespace engine
