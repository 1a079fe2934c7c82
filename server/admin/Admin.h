#pragma once
// What the admin commands do, over the same storage the server uses; the
// command line and the tests both call it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "server/storage/Database.h"
#include "server/storage/Records.h"

namespace server {

class AdminError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Admin {
public:
    explicit Admin(Database& database_) : database(database_) {}
    // Returns the new user's id. Throws AdminError for an empty login or a
    // password shorter than 8 characters, or a login that exists.
    std::string AddUser(const std::string& login, const std::string& password);
    std::vector<std::string> AddLocations(const std::vector<LocationRecord>& locations);
    // Throws AdminError for a name or icon file name that is not allowed.
    std::string AddRewardRule(const RewardRuleRecord& rule);
    // Every stored result, or those of one login, oldest first.
    std::vector<ResultListing> ListResults(const std::optional<std::string>& login);
    // Ends every session of the login: no refresh token of it is accepted any
    // more, so each client must log in again once its access token runs out.
    // Returns the number of sessions that were still alive; throws AdminError
    // for an unknown login.
    std::int64_t RevokeSessions(const std::string& login);

private:
    Database& database;
};

// Validates one location's numbers; throws AdminError naming the bad value.
void CheckLocation(const LocationRecord& location);

}  // namespace server
