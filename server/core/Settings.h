#pragma once
// Everything an operator can set, with the defaults the server runs with.
// A settings file (TOML) changes only the keys it names; an unknown key or a
// value of the wrong kind is refused with the key's name, never ignored.

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "common/GameType.h"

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
    // Workers for blocking requests (durable writes, files); logins have their
    // own lane. A write holds its worker only while its batch syncs, and the
    // more writes wait together, the more one sync stores.
    int threads = 128;
    // Connections served at once; 0: the open-file limit less what the
    // server's own files need.
    int maxConnections = 0;
    std::int64_t maxBodyBytes = 64 * 1024;
    // A client that takes longer than these is disconnected, so a slow or
    // stalled one cannot hold a connection for long.
    double headerTimeoutSeconds = 10;  // idle keep-alive time and the request's header
    double bodyTimeoutSeconds = 10;    // the request's body, after its header
    // An answer slower than this is logged with where its time went; 0: none.
    double slowRequestSeconds = 1;
    // "" : access lines go with the server log (standard error); "off": none;
    // anything else: appended to that file.
    std::string accessLog;
    // The built web client served at "/" (serve --web DIR); none when empty.
    std::filesystem::path webDir;
    // HTTPS on the port with this certificate (chain) and key, both PEM; plain
    // HTTP when both are empty.
    std::filesystem::path tlsCertificateFile;
    std::filesystem::path tlsKeyFile;
    std::string requiredVersion = MARKERPLAY_VERSION;
    // [auth]
    std::string signingKey;  // hex
    std::filesystem::path signingKeyFile;
    double accessTokenSeconds = 15 * 60;
    double refreshTokenSeconds = 30 * 24 * 3600;
    // A refresh token presented again this soon after it was exchanged gets
    // the same successor (the first answer may have been lost), unless the
    // successor was used already; later it counts as reuse.
    double refreshGraceSeconds = 10;
    // [limits]
    int loginFailuresPerLogin = 5;
    double loginFailureWindowSeconds = 300;
    int loginAttemptsPerAddress = 30;
    double loginAddressWindowSeconds = 60;
    // Memory the password hashes in flight may take together, which decides
    // how many run at once (never more than the usable cores); 0: 1/64 of
    // the machine's memory.
    std::int64_t hashMemoryMiB = 0;
    int loginQueueLength = 256;    // logins waiting for a hash; more get 503
    double loginQueueSeconds = 2;  // a login that waited longer gets 503
    // [games]
    double launchWindowSeconds = 120;
    double gameSeconds = 180;
    double slackSeconds = 30;
    double locationRefreshSeconds = 5;
    // [games.scores.<game>], indexed by GameType
    std::array<ScoreBounds, common::GameCount> scores = {};
};

// Applies a TOML settings file over `settings`.
void LoadSettingsFile(const std::filesystem::path& file, Settings& settings);
// The same from TOML text; `origin` names it in errors.
void LoadSettingsText(std::string_view text, const std::string& origin, Settings& settings);

}  // namespace server
