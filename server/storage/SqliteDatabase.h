#pragma once
// The embedded store: one SQLite file in WAL mode. Writes go to one writer
// thread in the order they arrive, and whatever queued while a commit was
// syncing is committed together, each write in its own savepoint, so writers
// neither poll for SQLite's lock nor pay one sync each. Reads run on a fixed
// pool of reader connections beside it, never behind the writer. Every
// connection stays open for the store's lifetime.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "server/storage/Database.h"

namespace server {

class SqliteConnection;

class SqliteDatabase final : public Database {
public:
    explicit SqliteDatabase(std::filesystem::path file, int readers = 8);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void Transaction(TransactionMode mode, const std::function<void(SqlSession&)>& work) override;
    Dialect Kind() const override { return Dialect::Sqlite; }

private:
    struct Write;
    void Read(const std::function<void(SqlSession&)>& work);
    void WriteLoop();
    // Commits `batch` in one transaction; a write that throws is undone alone.
    void Commit(std::vector<Write*> batch);

    std::mutex readersMutex;
    std::condition_variable readerReturned;
    std::vector<std::unique_ptr<SqliteConnection>> readers;

    std::unique_ptr<SqliteConnection> writer;
    std::mutex queueMutex;
    std::condition_variable queued;
    std::deque<Write*> writes;
    bool stopping = false;
    std::thread writerThread;
};

}  // namespace server
