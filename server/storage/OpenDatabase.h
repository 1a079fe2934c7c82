#pragma once

#include <memory>

#include "server/core/Settings.h"
#include "server/storage/Database.h"

namespace server {

// PostgreSQL when the settings name a database URL, else SQLite in the data
// directory; migrated to the current schema.
std::unique_ptr<Database> OpenDatabase(const Settings& settings);

}  // namespace server
