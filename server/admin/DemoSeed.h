#pragma once
// Demo data: a user, a handful of marker locations around a position, reward
// rules and their generated icons. Used by `seed-demo` and the demo script.

#include <filesystem>
#include <string>

#include "server/storage/Database.h"

namespace server {

struct DemoCredentials {
    std::string login;
    std::string password;
};

// Fails with AdminError when the demo user already exists.
DemoCredentials SeedDemo(Database& database, const std::filesystem::path& dataDir, double latitude,
                         double longitude);

}  // namespace server
