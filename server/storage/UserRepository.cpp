/*
 * Creates users and looks them up by login on the caller's session, storing the password hash as
 * given.
 */
#include "server/storage/UserRepository.h"

#include "server/core/Random.h"

namespace server {

std::string UserRepository::Create(const std::string& login, const std::string& passwordHash, std::int64_t nowMs) {
    std::string id = RandomHex(16);
    // Checking first turns a taken login into DuplicateLogin before the insert is tried. Look-up
    // and insert are separate statements, so both belong in one transaction.
    if (!s.Query("SELECT id FROM users WHERE login = ?", {login}).empty())
        throw DuplicateLogin("login already exists");
    s.Execute("INSERT INTO users (id, login, password_hash, created_at) VALUES (?, ?, ?, ?)",
              {id, login, passwordHash, nowMs});
    return id;
}

// An unknown login gives an empty optional; the record's login is the caller's argument, not a
// column read back.
std::optional<UserRecord> UserRepository::FindByLogin(const std::string& login) {
    std::optional<UserRecord> user;
    auto rows = s.Query("SELECT id, password_hash FROM users WHERE login = ?", {login});
    if (!rows.empty()) user = UserRecord{AsText(rows[0][0]), login, AsText(rows[0][1])};
    return user;
}

}  // namespace server
