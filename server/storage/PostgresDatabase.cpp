/*
 * Implements the database interface on libpq with a bounded pool of connections.
 * PooledDatabase::Transaction drives it through Borrow, BeginStatement and Return, and calls
 * DropIdle when a BEGIN fails. Each Connection sends parameters as text, parses text results back
 * into SqlValue, and turns failed statements into DatabaseError or StorageFull. `open` counts idle
 * and lent connections plus those being opened; it and `idle` are guarded by poolMutex, and
 * waiters sleep on `returned`.
 */
#include "server/storage/PostgresDatabase.h"

#include "server/storage/SqlText.h"

#include <libpq-fe.h>

#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace server {

namespace {

// Type OIDs from pg_type; fixed by PostgreSQL.
constexpr Oid BoolOid = 16, Int8Oid = 20, Int2Oid = 21, Int4Oid = 23, Float4Oid = 700, Float8Oid = 701;

// Types not listed here come back as text. A numeric, such as SUM over a BIGINT column, is one of
// them, and AsInt would refuse it.
SqlValue ReadCell(PGresult* result, int row, int column) {
    if (PQgetisnull(result, row, column)) return nullptr;
    std::string_view text(PQgetvalue(result, row, column), static_cast<std::size_t>(PQgetlength(result, row, column)));
    switch (PQftype(result, column)) {
        // SqlValue has no boolean, so PostgreSQL's "t" and "f" become 1 and 0.
        case BoolOid: return std::int64_t{text == "t" ? 1 : 0};
        case Int2Oid:
        case Int4Oid:
        case Int8Oid: {
            std::int64_t value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            return value;
        }
        case Float4Oid:
        case Float8Oid: return std::stod(std::string(text));
        default: return std::string(text);
    }
}

// Must not be given a NULL: std::get would throw, so Exec tests for it first. Doubles use the
// shortest text that reads back as the same value, so 0.1 is sent as "0.1".
std::string ToText(const SqlValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value)) {
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *d);
        return std::string(buffer, end);
    }
    return std::get<std::string>(value);
}

}  // namespace

class PostgresDatabase::Connection final : public SqlSession {
public:
    explicit Connection(const std::string& url) : conn(PQconnectdb(url.c_str())) {
        if (PQstatus(conn) != CONNECTION_OK) {
            // libpq's message never contains the password, only host and reason.
            std::string message = conn ? PQerrorMessage(conn) : "out of memory";
            PQfinish(conn);
            throw DatabaseError("cannot connect to PostgreSQL: " + message);
        }
        Run("SET client_min_messages TO WARNING");
    }
    ~Connection() override { PQfinish(conn); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // A connection still inside a transaction counts as unhealthy, so Return drops it instead of
    // lending it to the next caller.
    bool Healthy() const { return PQstatus(conn) == CONNECTION_OK && PQtransactionStatus(conn) == PQTRANS_IDLE; }

    void Run(const char* sql) {
        PGresult* result = PQexec(conn, sql);
        Check(result, sql);
        PQclear(result);
    }

    std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params) override {
        PGresult* result = Exec(sql, params);
        std::vector<SqlRow> rows;
        int count = PQntuples(result), columns = PQnfields(result);
        rows.reserve(static_cast<std::size_t>(count));
        for (int r = 0; r < count; ++r) {
            SqlRow row;
            row.reserve(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c) row.push_back(ReadCell(result, r, c));
            rows.push_back(std::move(row));
        }
        PQclear(result);
        return rows;
    }

    std::int64_t Execute(std::string_view sql, const std::vector<SqlValue>& params) override {
        PGresult* result = Exec(sql, params);
        // The view points into `result`, so it is parsed before PQclear. For statements that
        // report no row count, such as BEGIN, the text is empty and `changed` stays 0.
        std::string_view affected = PQcmdTuples(result);
        std::int64_t changed = 0;
        std::from_chars(affected.data(), affected.data() + affected.size(), changed);
        PQclear(result);
        return changed;
    }

private:
    // The caller owns the returned result and must clear it; on failure Check has already done so.
    // The rewritten SQL is cached per connection under its original text, so placeholders are
    // numbered once for each distinct statement.
    PGresult* Exec(std::string_view sql, const std::vector<SqlValue>& params) {
        auto [it, inserted] = numbered.try_emplace(std::string(sql));
        if (inserted) it->second = NumberPlaceholders(sql);
        std::vector<std::string> texts;
        std::vector<const char*> values;
        texts.reserve(params.size());
        for (const auto& p : params) texts.push_back(IsNull(p) ? std::string() : ToText(p));
        // Pointers are taken only once `texts` is complete, as they refer to its strings. A null
        // pointer means SQL NULL, and the empty string kept in its place keeps both lists aligned.
        for (std::size_t i = 0; i < params.size(); ++i) values.push_back(IsNull(params[i]) ? nullptr : texts[i].c_str());
        // The final 0 asks for results in text form, which ReadCell depends on.
        PGresult* result = PQexecParams(conn, it->second.c_str(), static_cast<int>(values.size()), nullptr,
                                        values.data(), nullptr, nullptr, 0);
        Check(result, it->second);
        return result;
    }

    // Clears the result before throwing, so the message and the SQLSTATE comparison, which read
    // from it, have to come first.
    void Check(PGresult* result, std::string_view sql) {
        auto status = PQresultStatus(result);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
        std::string message = result ? PQresultErrorMessage(result) : PQerrorMessage(conn);
        const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        // Class 53: insufficient resources; 53100 is a full disk.
        bool full = state != nullptr && std::string_view(state) == "53100";
        PQclear(result);
        if (full) throw StorageFull("statement failed (" + std::string(sql.substr(0, 60)) + "): " + message);
        throw DatabaseError("statement failed (" + std::string(sql.substr(0, 60)) + "): " + message);
    }

    PGconn* conn;
    std::unordered_map<std::string, std::string> numbered;
};

// Opens one connection at once, so an unusable URL fails here and not at the first request. A
// configured limit below 1 is raised to 1, since Borrow could otherwise wait forever.
PostgresDatabase::PostgresDatabase(std::string url_, int maxConnections_)
    : url(std::move(url_)), maxConnections(std::max(1, maxConnections_)) {
    open = 1;
    Return(std::make_unique<Connection>(url));
}

PostgresDatabase::~PostgresDatabase() = default;

std::unique_ptr<SqlSession> PostgresDatabase::Borrow() {
    {
        std::unique_lock lock(poolMutex);
        // With a limit of 16 and all of them lent out, a seventeenth caller blocks here until
        // Return or DropIdle frees something.
        returned.wait(lock, [this] { return !idle.empty() || open < maxConnections; });
        if (!idle.empty()) {
            auto connection = std::move(idle.back());
            idle.pop_back();
            return connection;
        }
        // The slot is claimed under the lock but the connection is opened outside it, so a slow
        // connect does not hold up other borrowers or returns.
        ++open;
    }
    try {
        return std::make_unique<Connection>(url);
    } catch (...) {
        // Gives the claimed slot back and wakes a waiter, who may now try to connect; without this
        // each failed connect would shrink the pool for good.
        std::lock_guard lock(poolMutex);
        --open;
        returned.notify_one();
        throw;
    }
}

void PostgresDatabase::Return(std::unique_ptr<SqlSession> session) {
    // The cast holds because sessions in this pool are all created as Connection. Declared before
    // the lock, a broken connection is closed only after the mutex is released.
    std::unique_ptr<Connection> connection(static_cast<Connection*>(session.release()));
    std::lock_guard lock(poolMutex);
    if (connection && connection->Healthy()) {
        idle.push_back(std::move(connection));
    } else {
        --open;  // a broken connection is closed and its slot freed
    }
    returned.notify_one();
}

void PostgresDatabase::DropIdle() {
    // Outlives the locked block, so the connections close without holding the mutex. With 5 open
    // and 3 idle, `open` drops to 2 and the lent ones are untouched.
    std::vector<std::unique_ptr<Connection>> stale;
    {
        std::lock_guard lock(poolMutex);
        open -= static_cast<int>(idle.size());
        stale.swap(idle);
    }
    returned.notify_all();
}

// In a read-only transaction PostgreSQL itself rejects writes to ordinary tables, so work run in
// the wrong mode fails with a DatabaseError.
std::string_view PostgresDatabase::BeginStatement(TransactionMode mode) const {
    return mode == TransactionMode::Write ? "BEGIN" : "BEGIN READ ONLY";
}

}  // namespace server
