#pragma once
// Brings a database to the current schema. Each step runs once, in order, in
// one transaction; concurrent starts of several servers on one PostgreSQL
// database serialize on an advisory lock.

#include "server/storage/Database.h"

namespace server {

// Returns the schema version after migrating.
int Migrate(Database& database);

}  // namespace server
