#pragma once
// An in-process server on a free loopback port with its own data directory,
// on SQLite or on a fresh database of the shared test PostgreSQL cluster, and
// a small client for it. Time is a manual clock the test moves.

#include <httplib.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/admin/Admin.h"
#include "server/api/ServerInstance.h"
#include "tests/support/TempFolder.h"

namespace server::test {

enum class Backend { Sqlite, Postgres };
std::string BackendName(Backend backend);

struct Reply {
    int status = 0;  // 0 when no answer arrived
    std::string body;
    std::string contentType;
    httplib::Headers headers;
    std::string Header(const std::string& name) const;  // "" when absent
    nlohmann::json Json() const { return nlohmann::json::parse(body, nullptr, false); }
    std::string Error() const;  // the `error` code of an error body, or ""
};

class TestServer {
public:
    // `settings` may be adjusted before the server starts; data dir, database
    // and port are filled in here.
    TestServer(Backend backend, Settings settings = {});
    ~TestServer();

    Reply Get(const std::string& path, const std::string& accessToken = {});
    Reply Post(const std::string& path, const std::string& body, const std::string& accessToken = {});
    // Sends `bytes` as they are and returns what comes back until the server
    // closes the connection, the answer holds `stopAt`, or 5 s pass.
    std::string Raw(const std::string& bytes, const std::string& stopAt = {});

    Admin& Administer() { return *admin; }
    ManualClock& Time() { return clock; }
    const std::filesystem::path& DataDir() const { return dir.Path(); }
    // The access log's lines so far (the test server writes it to a file in
    // its data directory unless the settings name another destination).
    std::vector<nlohmann::json> AccessLog() const;
    // The server log's text so far.
    std::string ServerLog() const;
    // The server address a client joins its endpoints to, "http://127.0.0.1:PORT".
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }
    void RefreshLocations() { instance->RefreshLocations(); }
    // The PostgreSQL database's URL; empty on SQLite.
    const std::string& DatabaseUrl() const { return databaseUrl; }

    // Creates a user and logs in; returns the login response's JSON.
    nlohmann::json CreateAndLogin(const std::string& login, const std::string& password = "correct horse");
    // A location of every game type at (lat, lon) with a 100 m radius.
    void AddLocationsAt(double latitude, double longitude, double radiusMetres = 100);

private:
    test_support::TempFolder dir;
    std::filesystem::path accessLogFile;
    ManualClock clock;
    std::ostringstream logText;
    Logger log{logText};
    std::unique_ptr<ServerInstance> instance;
    std::unique_ptr<Admin> admin;
    std::thread serving;
    std::unique_ptr<httplib::Client> client;
    int port = 0;
    std::string databaseUrl;
};

std::string AccessTokenOf(const nlohmann::json& loginResponse);
std::string RefreshTokenOf(const nlohmann::json& loginResponse);

}  // namespace server::test
