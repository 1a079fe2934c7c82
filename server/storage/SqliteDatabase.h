#pragma once
// The embedded store: one SQLite file in WAL mode. Each worker thread borrows a
// connection from a small pool; SQLite serializes writers itself, and write
// transactions take the write lock up front so two writers never deadlock
// while upgrading a read lock.

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "server/storage/Database.h"

struct sqlite3;

namespace server {

class SqliteDatabase final : public PooledDatabase {
public:
    explicit SqliteDatabase(std::filesystem::path file);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    Dialect Kind() const override { return Dialect::Sqlite; }

private:
    class Connection;
    std::unique_ptr<SqlSession> Borrow() override;
    void Return(std::unique_ptr<SqlSession> connection) override;
    std::string_view BeginStatement(TransactionMode mode) const override;

    std::filesystem::path file;
    std::mutex poolMutex;
    std::vector<std::unique_ptr<Connection>> idle;
};

}  // namespace server
