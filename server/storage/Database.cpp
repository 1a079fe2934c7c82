/*
 * Converts loosely typed SQL values to the type a caller expects, and runs a unit of work as a
 * transaction on a connection borrowed from a pool that the derived class manages.
 */
#include "server/storage/Database.h"

#include <stdexcept>

namespace server {

std::int64_t AsInt(const SqlValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return *i;
    throw std::logic_error("column is not an integer");
}

// Integers are accepted as well, so a whole number that the store hands back as an integer still
// reads as a double.
double AsDouble(const SqlValue& value) {
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
    throw std::logic_error("column is not a number");
}

// The reference points into `value`, which must outlive it.
const std::string& AsText(const SqlValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    throw std::logic_error("column is not text");
}

void PooledDatabase::Transaction(TransactionMode mode, const std::function<void(SqlSession&)>& work) {
    auto connection = Borrow();
    bool began = false;
    try {
        connection->Execute(BeginStatement(mode));
        began = true;
    } catch (const DatabaseError&) {
        // The failed connection's slot is given up before borrowing again; with a pool of one,
        // Borrow() would otherwise wait for a slot this call still holds.
        Return(nullptr);
        DropIdle();
        connection = Borrow();
    }
    try {
        // The second BEGIN sits inside this try so that its failure also hands the connection
        // back.
        if (!began) connection->Execute(BeginStatement(mode));
        work(*connection);
        connection->Execute("COMMIT");
    } catch (...) {
        try {
            connection->Execute("ROLLBACK");
        } catch (const DatabaseError&) {
            connection.reset();
        }
        Return(std::move(connection));
        throw;
    }
    Return(std::move(connection));
}

bool IsNull(const SqlValue& value) { return std::holds_alternative<std::nullptr_t>(value); }

}  // namespace server
