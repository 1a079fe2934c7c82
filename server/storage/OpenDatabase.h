#pragma once

#include <memory>

#include "server/core/Settings.h"
#include "server/storage/Database.h"

namespace server {

// Whether opening may create the SQLite store. A command that only reads or
// changes what is there refuses a data directory without one: a mistyped
// --data-dir is then an error, not a fresh empty database.
enum class StoreCreation { Allowed, Refused };

// PostgreSQL when the settings name a database URL, else SQLite in the data
// directory; migrated to the current schema. DatabaseError when `creation`
// is Refused and there is no SQLite store yet.
std::unique_ptr<Database> OpenDatabase(const Settings& settings, StoreCreation creation = StoreCreation::Allowed);

}  // namespace server
