#pragma once
// The shared store for several server processes: PostgreSQL through libpq.
// Connections are pooled per process; a broken connection is dropped, not
// reused, so a restarted database heals on the next request.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/storage/Database.h"

namespace server {

class PostgresDatabase final : public PooledDatabase {
public:
    // `url` is a libpq connection URI (postgresql://user@host:port/db?...).
    // At most `maxConnections` are open at once; further callers wait, so a
    // burst of requests cannot exhaust the database's connection slots.
    PostgresDatabase(std::string url, int maxConnections);
    ~PostgresDatabase() override;
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    Dialect Kind() const override { return Dialect::Postgres; }


private:
    class Connection;
    std::unique_ptr<SqlSession> Borrow() override;
    void Return(std::unique_ptr<SqlSession> connection) override;
    void DropIdle() override;
    std::string_view BeginStatement(TransactionMode mode) const override;

    std::string url;
    const int maxConnections;
    std::mutex poolMutex;
    std::condition_variable returned;
    int open = 0;
    std::vector<std::unique_ptr<Connection>> idle;
};

}  // namespace server
