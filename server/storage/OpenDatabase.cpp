#include "server/storage/OpenDatabase.h"

#include "server/storage/Migrations.h"
#include "server/storage/PostgresDatabase.h"
#include "server/storage/SqliteDatabase.h"

namespace server {

std::unique_ptr<Database> OpenDatabase(const std::filesystem::path& dataDir, const std::string& databaseUrl) {
    std::unique_ptr<Database> database;
    if (databaseUrl.empty()) {
        std::filesystem::create_directories(dataDir);
        database = std::make_unique<SqliteDatabase>(dataDir / "markerplay.db");
    } else {
        database = std::make_unique<PostgresDatabase>(databaseUrl);
    }
    Migrate(*database);
    return database;
}

}  // namespace server
