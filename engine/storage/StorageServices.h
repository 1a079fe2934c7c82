#pragma once
// The storage settings and the stores the composition builds from them.
//
//   RegisterStorageSettings(table)          --data DIR, --credential-store auto|file
//   DataFolderPath(settings, userFolders)   the configured or default folder
//   OpenCredentialStore(settings, folder)   Secret Service, else the 0600 file

#include <filesystem>
#include <memory>

#include "engine/settings/Settings.h"
#include "engine/settings/UserFolders.h"
#include "engine/storage/ICredentialStore.h"
#include "engine/storage/IDataFolder.h"

namespace engine {

void RegisterStorageSettings(SettingsTable& table);

std::filesystem::path DataFolderPath(const Settings& settings, const UserFolders& userFolders);

// With "auto" the Secret Service is used when one answers; otherwise, and with
// "file", credentials go to a file readable by the user only, and a warning
// says so once. `folder` must outlive the returned store.
std::unique_ptr<ICredentialStore> OpenCredentialStore(const Settings& settings, IDataFolder& folder);

}  // namespace engine
