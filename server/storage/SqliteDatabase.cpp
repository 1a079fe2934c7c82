/*
 * Runs each unit of work in a SQLite transaction, on a pooled reader in the caller's thread or on
 * the single writer thread. A write is queued as a pointer to the caller's stack, and the caller
 * sleeps on its future until the writer settles it. WriteLoop takes batches off the queue and
 * Commit reports success only after the shared COMMIT. Work for a write must not start another
 * write transaction: it would block the thread it waits for.
 */
#include "server/storage/SqliteDatabase.h"

#include <future>

#include "server/core/RequestTrace.h"
#include "server/storage/SqliteConnection.h"

namespace server {

namespace {
// Enough to take a whole burst in one sync, few enough that one batch's
// wait stays short.
constexpr std::size_t MaxBatch = 512;
}  // namespace

// Lives in Transaction's stack frame, which stays until `done` is settled. The writer therefore
// fills the other fields first and must not touch the object afterwards; the future makes them
// visible to the caller without a lock.
struct SqliteDatabase::Write {
    const std::function<void(SqlSession&)>& work;
    std::promise<void> done;
    // Set by the writer thread before `done`, for the request's trace.
    RequestTrace::Clock::time_point committing{};
    RequestTrace::Clock::time_point synced{};
    int batchSize = 0;
};

SqliteDatabase::SqliteDatabase(std::filesystem::path file, int readerCount)
    : writer(std::make_unique<SqliteConnection>(file)) {
    // At least one reader is opened, even for a count of 0, since Read would otherwise wait
    // forever.
    for (int i = 0; i < std::max(1, readerCount); ++i) readers.push_back(std::make_unique<SqliteConnection>(file));
    writerThread = std::thread([this] { WriteLoop(); });
}

SqliteDatabase::~SqliteDatabase() {
    {
        std::lock_guard lock(queueMutex);
        // Set under the lock so the writer cannot miss it between testing its condition and
        // falling asleep.
        stopping = true;
    }
    queued.notify_one();
    writerThread.join();
}

void SqliteDatabase::Transaction(TransactionMode mode, const std::function<void(SqlSession&)>& work) {
    if (mode == TransactionMode::Read) return Read(work);
    Write write{work, {}};
    auto done = write.done.get_future();
    auto* trace = RequestTrace::Current();
    if (trace != nullptr) trace->Stamp(RequestTrace::Stage::StoreQueued);
    {
        std::lock_guard lock(queueMutex);
        writes.push_back(&write);
    }
    queued.notify_one();
    // Waits without get(), which would throw a failed write's error before the trace is stamped;
    // get() below rethrows it in the caller's thread.
    done.wait();
    if (trace != nullptr) {
        trace->StampAt(RequestTrace::Stage::StoreCommitting, write.committing);
        // A batch size of 0 means the write never committed, so there is no sync time to record.
        if (write.batchSize > 0) trace->StampAt(RequestTrace::Stage::StoreSynced, write.synced);
        trace->SetBatchSize(write.batchSize);
    }
    done.get();
}

void SqliteDatabase::Read(const std::function<void(SqlSession&)>& work) {
    std::unique_ptr<SqliteConnection> connection;
    {
        std::unique_lock lock(readersMutex);
        readerReturned.wait(lock, [this] { return !readers.empty(); });
        connection = std::move(readers.back());
        readers.pop_back();
    }
    auto giveBack = [&] {
        {
            std::lock_guard lock(readersMutex);
            readers.push_back(std::move(connection));
        }
        readerReturned.notify_one();
    };
    try {
        // The rollback after an earlier failure may itself have failed, so it is tried again
        // before BEGIN.
        if (!connection->RollBackAll()) throw DatabaseError("a reader could not leave its last transaction");
        connection->Run("BEGIN");
        work(*connection);
        connection->Run("COMMIT");
    } catch (...) {
        connection->RollBackAll();
        // Runs on the failure path as well, or the pool would lose a connection with each throwing
        // read.
        giveBack();
        throw;
    }
    giveBack();
}

void SqliteDatabase::WriteLoop() {
    for (;;) {
        std::vector<Write*> batch;
        {
            std::unique_lock lock(queueMutex);
            queued.wait(lock, [this] { return stopping || !writes.empty(); });
            // An empty queue here means stopping; writes still queued at shutdown are committed
            // first. With 600 waiting, one pass takes 512 and the next 88.
            if (writes.empty()) return;
            while (!writes.empty() && batch.size() < MaxBatch) {
                batch.push_back(writes.front());
                writes.pop_front();
            }
        }
        Commit(std::move(batch));
    }
}

void SqliteDatabase::Commit(std::vector<Write*> batch) {
    auto failAll = [](const std::vector<Write*>& writes, const std::exception_ptr& error) {
        for (auto* write : writes) write->done.set_exception(error);
    };
    if (batch.empty()) return;
    const auto committing = RequestTrace::Clock::now();
    for (auto* write : batch) write->committing = committing;
    try {
        if (!writer->RollBackAll()) throw DatabaseError("the writer could not leave its last transaction");
        // Takes the write lock at once, so waiting for another process happens before any work has
        // run.
        writer->Run("BEGIN IMMEDIATE");
    } catch (...) {
        return failAll(batch, std::current_exception());
    }
    // Writes whose savepoint was released but whose commit is still open; their callers hear
    // nothing yet.
    std::vector<Write*> applied;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        auto* write = batch[i];
        std::exception_ptr error;
        try {
            writer->Run("SAVEPOINT write");
            write->work(*writer);
            writer->Run("RELEASE write");
            applied.push_back(write);
            continue;
        } catch (...) {
            error = std::current_exception();
            write->done.set_exception(error);
        }
        // SQLite may have rolled the whole transaction back on its own (a
        // full disk does): the writes applied so far went with it, and the
        // rest start a transaction of their own.
        bool undone = false;
        if (writer->InTransaction()) {
            try {
                writer->Run("ROLLBACK TO write");
                // ROLLBACK TO undoes the changes but keeps the savepoint open, so it is released
                // as well.
                writer->Run("RELEASE write");
                undone = true;
            } catch (const DatabaseError&) {
            }
        }
        if (!undone) {
            writer->RollBackAll();
            failAll(applied, error);
            // If write 2 of 0 to 4 loses the transaction, 0 and 1 fail with its error and 3 and 4
            // are tried afresh. Each call gets a shorter batch, so the recursion ends.
            return Commit({batch.begin() + static_cast<std::ptrdiff_t>(i) + 1, batch.end()});
        }
    }
    try {
        writer->Run("COMMIT");
    } catch (...) {
        auto error = std::current_exception();
        writer->RollBackAll();
        return failAll(applied, error);
    }
    const auto synced = RequestTrace::Clock::now();
    for (auto* write : applied) {
        write->synced = synced;
        // Counts only the writes that succeeded: a batch of 4 with one failure gives 3.
        write->batchSize = static_cast<int>(applied.size());
        write->done.set_value();
    }
}

}  // namespace server
