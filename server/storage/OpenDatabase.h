#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "server/storage/Database.h"

namespace server {

// PostgreSQL when `databaseUrl` is set, else SQLite in `dataDir`; migrated.
std::unique_ptr<Database> OpenDatabase(const std::filesystem::path& dataDir, const std::string& databaseUrl);

}  // namespace server
