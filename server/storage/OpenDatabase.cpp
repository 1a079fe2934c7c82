/*
 * Chooses the storage engine from the settings and migrates it before anyone can use it.
 */
#include "server/storage/OpenDatabase.h"

#include "server/storage/Migrations.h"
#include "server/storage/PostgresDatabase.h"
#include "server/storage/SqliteDatabase.h"

namespace server {

std::unique_ptr<Database> OpenDatabase(const Settings& settings) {
    std::unique_ptr<Database> database;
    if (settings.databaseUrl.empty()) {
        // SQLite creates a missing database file but not its directories.
        std::filesystem::create_directories(settings.dataDir);
        database = std::make_unique<SqliteDatabase>(settings.dataDir / "markerplay.db");
    } else {
        database = std::make_unique<PostgresDatabase>(settings.databaseUrl, settings.databaseConnections);
    }
    // If migration throws, the unique_ptr closes the database and the caller gets none.
    Migrate(*database);
    return database;
}

}  // namespace server
