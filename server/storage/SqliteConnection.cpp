/*
 * Runs SQL on one SQLite handle and turns its error codes into exceptions. Query and Execute share
 * one path: Prepare finds or compiles the statement and binds the values, then Query steps it and
 * copies out the rows. Statements are cached by their SQL text until the connection closes, so
 * each must be reset after use. The handle is opened without SQLite's own mutex, so only one
 * thread may use a connection at a time.
 */
#include "server/storage/SqliteConnection.h"

#include <sqlite3.h>

#include <cerrno>

namespace server {

namespace {

SqlValue Column(sqlite3_stmt* statement, int c) {
    switch (sqlite3_column_type(statement, c)) {
    case SQLITE_INTEGER: return std::int64_t{sqlite3_column_int64(statement, c)};
    case SQLITE_FLOAT: return sqlite3_column_double(statement, c);
    case SQLITE_NULL: return nullptr;
    default: {
        // Text and blobs both land here. The text is fetched before its byte count because
        // fetching may convert the value and change its length; the count keeps embedded zero
        // bytes.
        const auto* text = sqlite3_column_text(statement, c);
        return std::string(reinterpret_cast<const char*>(text),
                           static_cast<std::size_t>(sqlite3_column_bytes(statement, c)));
    }
    }
}

}  // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and the message belongs to
        // it, so it is copied before the close.
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw DatabaseError("cannot open " + file.string() + ": " + message);
    }
    sqlite3_extended_result_codes(db, 1);
    // Only another process (an admin command) competes for the write lock;
    // this process has one writer.
    sqlite3_busy_timeout(db, 10000);
    // FULL makes every commit survive power loss as well as a killed process.
    Run("PRAGMA journal_mode=WAL");
    Run("PRAGMA synchronous=FULL");
    // SQLite keeps this setting per connection, so every new one has to set it.
    Run("PRAGMA foreign_keys=ON");
}

SqliteConnection::~SqliteConnection() {
    // Statements go first: sqlite3_close refuses to close a handle that still has some.
    for (auto& [sql, statement] : statements) sqlite3_finalize(statement);
    sqlite3_close(db);
}

void SqliteConnection::Fail(std::string_view what) const {
    std::string message = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    // The low byte of an extended code is the primary one. A failed write gives
    // SQLITE_IOERR_WRITE, 778, whose low byte is 10 and not SQLITE_FULL (13), so the system's
    // errno has to reveal the full disk.
    if (db && ((sqlite3_errcode(db) & 0xff) == SQLITE_FULL || sqlite3_system_errno(db) == ENOSPC))
        throw StorageFull(message);
    throw DatabaseError(message);
}

void SqliteConnection::Run(const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
}

bool SqliteConnection::InTransaction() const { return sqlite3_get_autocommit(db) == 0; }

bool SqliteConnection::RollBackAll() noexcept {
    if (!InTransaction()) return true;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    // The state decides, not the result of ROLLBACK, which also reports an error when SQLite has
    // already ended the transaction itself.
    return !InTransaction();
}

std::vector<SqlRow> SqliteConnection::Query(std::string_view sql, const std::vector<SqlValue>& params) {
    sqlite3_stmt* statement = Prepare(sql, params);
    std::vector<SqlRow> rows;
    for (;;) {
        int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            // The statement stays in the cache, so it is reset on failure too, ready for its next
            // use.
            sqlite3_reset(statement);
            Fail("query failed");
        }
        SqlRow row;
        int columns = sqlite3_column_count(statement);
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) row.push_back(Column(statement, c));
        rows.push_back(std::move(row));
    }
    sqlite3_reset(statement);
    return rows;
}

std::int64_t SqliteConnection::Execute(std::string_view sql, const std::vector<SqlValue>& params) {
    Query(sql, params);
    // SQLite counts only INSERT, UPDATE and DELETE; after another kind of statement this is still
    // the count of an earlier one.
    return sqlite3_changes64(db);
}

sqlite3_stmt* SqliteConnection::Prepare(std::string_view sql, const std::vector<SqlValue>& params) {
    // Each distinct text adds an entry that stays, so varying values belong in params, not in the
    // SQL.
    auto [it, inserted] = statements.try_emplace(std::string(sql), nullptr);
    if (inserted) {
        if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &it->second,
                               nullptr) != SQLITE_OK) {
            // Without this the next call with the same text would find a null statement and take
            // it for a prepared one.
            statements.erase(it);
            Fail("prepare failed");
        }
    }
    sqlite3_stmt* statement = it->second;
    sqlite3_clear_bindings(statement);
    // SQLite would read an unbound parameter as NULL without complaint, so a wrong count is
    // stopped here.
    if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(statement))
        throw std::logic_error("wrong number of parameters for: " + std::string(sql));
    // SQLite numbers parameters from 1, so params[0] is bound at index 1.
    for (std::size_t i = 0; i < params.size(); ++i) Bind(statement, static_cast<int>(i + 1), params[i]);
    return statement;
}

void SqliteConnection::Bind(sqlite3_stmt* statement, int index, const SqlValue& value) {
    int rc = SQLITE_OK;
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        rc = sqlite3_bind_int64(statement, index, *i);
    } else if (const auto* d = std::get_if<double>(&value)) {
        rc = sqlite3_bind_double(statement, index, *d);
    } else if (const auto* s = std::get_if<std::string>(&value)) {
        rc = sqlite3_bind_text64(statement, index, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
        rc = sqlite3_bind_null(statement, index);
    }
    if (rc != SQLITE_OK) Fail("bind failed");
}

}  // namespace server
