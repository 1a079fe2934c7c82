#pragma once
// A minimal SQL interface that SQLite and PostgreSQL both implement, so the
// repositories are written once. Statements use `?` placeholders and are always
// parameterized; no value is ever spliced into SQL text.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace server {

using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
using SqlRow = std::vector<SqlValue>;

// The store failed what was asked of it (a lost connection, a lock held too
// long, an I/O error). The transaction rolled back; the same work may
// succeed later. Request handling answers it as 503 storage_unavailable.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The store had no room for a write. Reads still work, and writes do again
// once space returns.
class StorageFull : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// One connection inside one transaction.
class SqlSession {
public:
    virtual ~SqlSession() = default;
    virtual std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params = {}) = 0;
    // Returns the number of rows the statement changed.
    virtual std::int64_t Execute(std::string_view sql, const std::vector<SqlValue>& params = {}) = 0;
};

enum class Dialect { Sqlite, Postgres };
enum class TransactionMode { Read, Write };

class Database {
public:
    virtual ~Database() = default;
    // Runs `work` in one transaction on a pooled connection: committed when it
    // returns (durably, before this call returns), rolled back when it throws.
    virtual void Transaction(TransactionMode mode, const std::function<void(SqlSession&)>& work) = 0;
    virtual Dialect Kind() const = 0;
};

// The transaction shape of a pooled client-server store: borrow a connection, begin, run
// the work, commit; roll back and rethrow when anything throws. A connection
// that cannot roll back is dropped rather than pooled, so the next caller
// never inherits a half-open transaction. When even the BEGIN fails, nothing
// has run: the pooled connections are taken for stale (the database
// restarted, say) and the transaction is tried once more on a fresh one.
class PooledDatabase : public Database {
public:
    void Transaction(TransactionMode mode, const std::function<void(SqlSession&)>& work) final;

protected:
    virtual std::unique_ptr<SqlSession> Borrow() = 0;
    // `connection` is null when it was dropped.
    virtual void Return(std::unique_ptr<SqlSession> connection) = 0;
    // Closes every idle connection, so the next Borrow() opens a new one.
    virtual void DropIdle() = 0;
    virtual std::string_view BeginStatement(TransactionMode mode) const = 0;
};

// Typed reads of a column; a NULL or a value of another kind is a
// std::logic_error, not a DatabaseError: the schema and the code disagree,
// which no retry mends.
std::int64_t AsInt(const SqlValue& value);
double AsDouble(const SqlValue& value);
const std::string& AsText(const SqlValue& value);
bool IsNull(const SqlValue& value);

}  // namespace server
