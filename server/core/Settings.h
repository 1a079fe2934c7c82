#pragma once
// Everything an operator can set, with the defaults the server runs with.
// A settings file (TOML) changes only the keys it names; an unknown key or a
// value of the wrong kind is refused with the key's name, never ignored.

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace server {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScoreBounds {
    std::int64_t min = 0;
    std::int64_t max = 1000000;
};

struct Settings {
    // [server]
    std::string address = "127.0.0.1";
    int port = 8080;
    std::filesystem::path dataDir = "markerplay-data";
    std::string databaseUrl;  // PostgreSQL when set, else SQLite in dataDir
    int databaseConnections = 16;  // PostgreSQL connections per process
    int ioThreads = 0;  // event loops reading connections; 0: one per core
    int threads = 32;   // workers for blocking requests; a login hash or a durable write holds one
    std::int64_t maxBodyBytes = 64 * 1024;
    // A client that takes longer than these is disconnected, so a slow or
    // stalled one cannot hold a connection for long.
    double headerTimeoutSeconds = 10;  // idle keep-alive time and the request's header
    double bodyTimeoutSeconds = 10;    // the request's body, after its header
    // "" : access lines go with the server log (standard error); "off": none;
    // anything else: appended to that file.
    std::string accessLog;
    // The built web client served at "/" (serve --web DIR); none when empty.
    std::filesystem::path webDir;
    std::string requiredVersion = MARKERPLAY_VERSION;
    // [auth]
    std::string signingKey;  // hex
    std::filesystem::path signingKeyFile;
    double accessTokenSeconds = 15 * 60;
    double refreshTokenSeconds = 30 * 24 * 3600;
    // [limits]
    int loginFailuresPerLogin = 5;
    double loginFailureWindowSeconds = 300;
    int loginAttemptsPerAddress = 30;
    double loginAddressWindowSeconds = 60;
    // [games]
    double launchWindowSeconds = 120;
    double gameSeconds = 180;
    double slackSeconds = 30;
    double locationRefreshSeconds = 5;
    // [games.scores.<game>], indexed by GameType
    std::array<ScoreBounds, 4> scores = {};
};

// Applies a TOML settings file over `settings`.
void LoadSettingsFile(const std::filesystem::path& file, Settings& settings);
// The same from TOML text; `origin` names it in errors.
void LoadSettingsText(std::string_view text, const std::string& origin, Settings& settings);

}  // namespace server
