#pragma once

#include <optional>
#include <stdexcept>

#include "server/storage/Database.h"
#include "server/storage/Records.h"

namespace server {

class DuplicateLogin : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class UserRepository {
public:
    // Works inside the caller's transaction: the caller owns the unit of work.
    explicit UserRepository(SqlSession& session_) : s(session_) {}
    // Returns the new user's id; throws DuplicateLogin when the login is taken.
    std::string Create(const std::string& login, const std::string& passwordHash, std::int64_t nowMs);
    std::optional<UserRecord> FindByLogin(const std::string& login);

private:
    SqlSession& s;
};

}  // namespace server
