#pragma once
// One SQLite connection in WAL mode with its prepared statements. A failure
// is a DatabaseError, or StorageFull when the disk had no room for it.

#include <filesystem>
#include <string>
#include <unordered_map>

#include "server/storage/Database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class SqliteConnection final : public SqlSession {
public:
    explicit SqliteConnection(const std::filesystem::path& file);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void Run(const char* sql);
    // Whether a transaction is open, also one SQLite rolled back on its own.
    bool InTransaction() const;
    // Rolls back whatever is open; false when even that failed, in which
    // case the connection is kept and the rollback tried again before its
    // next transaction: closing it and opening another is what faulted on a
    // full disk.
    bool RollBackAll() noexcept;

    std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params) override;
    std::int64_t Execute(std::string_view sql, const std::vector<SqlValue>& params) override;

private:
    [[noreturn]] void Fail(std::string_view what) const;
    sqlite3_stmt* Prepare(std::string_view sql, const std::vector<SqlValue>& params);
    void Bind(sqlite3_stmt* statement, int index, const SqlValue& value);

    sqlite3* db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements;
};

}  // namespace server
