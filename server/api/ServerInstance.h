#pragma once
// One running server composed from its settings: storage, keys, services and
// the HTTP front. `serve` runs one; the contract tests run one in-process.

#include <fstream>
#include <memory>

#include "server/api/ApiRouter.h"
#include "server/api/HttpServer.h"
#include "server/api/TlsIdentity.h"
#include "server/api/routes/Routes.h"
#include "server/auth/AccessTokens.h"
#include "server/auth/PasswordHasher.h"
#include "server/auth/SessionService.h"
#include "server/core/Clock.h"
#include "server/core/Logger.h"
#include "server/core/Settings.h"
#include "server/games/GameService.h"
#include "server/games/LocationCache.h"
#include "server/rewards/RewardService.h"
#include "server/storage/Database.h"
#include "server/storage/WriteProbe.h"

namespace server {

class ServerInstance {
public:
    // Opens and migrates the database and loads the signing key and the TLS
    // certificate; throws with a clear reason when one fails.
    ServerInstance(Settings settings, Logger& log, const Clock& clock);
    ~ServerInstance();

    // Binds settings' address and port (0: a free port); returns the port or -1.
    int Bind();
    bool Run() { return http.Run(); }
    void Stop() { http.Stop(); }
    // Re-reads marker locations now instead of at the next refresh.
    void RefreshLocations() { locationCache.Refresh(); }
    Database& Storage() { return *database; }
    // Returns once every log line so far is written.
    void FlushLogs() {
        log.Flush();
        if (accessFileLog) accessFileLog->Flush();
    }

private:
    Settings settings;
    Logger& log;
    // Set when the access log goes to its own file.
    std::ofstream accessFile;
    std::unique_ptr<Logger> accessFileLog;
    // Read first, so a bad certificate refuses the start before storage is touched.
    std::unique_ptr<TlsIdentity> tls;
    std::unique_ptr<Database> database;
    WriteProbe writeProbe;
    PasswordHasher hasher;
    AccessTokens accessTokens;
    RewardService rewards;
    SessionService sessions;
    LocationCache locationCache;
    GameService gameService;
    ApiRouter router;
    HttpServer http;
};

}  // namespace server
