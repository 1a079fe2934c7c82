/*
 * Picks the store from the settings and migrates it before handing it over, so callers never see
 * an outdated schema.
 */
#include "server/storage/OpenDatabase.h"

#include "server/storage/Migrations.h"
#include "server/storage/PostgresDatabase.h"
#include "server/storage/SqliteDatabase.h"

namespace server {

std::unique_ptr<Database> OpenDatabase(const Settings& settings, StoreCreation creation) {
    std::unique_ptr<Database> database;
    if (settings.databaseUrl.empty()) {
        const auto file = settings.dataDir / "markerplay.db";
        // Checked before the directories are created, so a refused path leaves nothing behind on
        // disk.
        if (creation == StoreCreation::Refused && !std::filesystem::exists(file))
            throw DatabaseError("no database in " + settings.dataDir.string() + " (check --data-dir)");
        std::filesystem::create_directories(settings.dataDir);
        database = std::make_unique<SqliteDatabase>(file);
    } else {
        // `creation` has no effect here: it guards only the SQLite file.
        database = std::make_unique<PostgresDatabase>(settings.databaseUrl, settings.databaseConnections);
    }
    Migrate(*database);
    return database;
}

}  // namespace server
