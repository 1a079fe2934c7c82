#include "server/api/ServerInstance.h"

#include "server/api/StaticFiles.h"

#include <cmath>
#include <stdexcept>

#include "server/auth/SigningKey.h"
#include "server/storage/OpenDatabase.h"

namespace server {

namespace {

HttpOptions HttpOptionsOf(const Settings& settings, Logger& log, std::ofstream& accessFile,
                          std::unique_ptr<Logger>& accessFileLog) {
    HttpOptions options;
    options.ioThreads = settings.ioThreads;
    options.workers = settings.threads;
    options.maxBodyBytes = static_cast<std::size_t>(settings.maxBodyBytes);
    options.headerTimeout = std::chrono::milliseconds(std::llround(settings.headerTimeoutSeconds * 1000));
    options.bodyTimeout = std::chrono::milliseconds(std::llround(settings.bodyTimeoutSeconds * 1000));
    if (settings.accessLog.empty()) {
        options.accessLog = &log;
    } else if (settings.accessLog != "off") {
        accessFile.open(settings.accessLog, std::ios::app);
        if (!accessFile) throw std::runtime_error("cannot open the access log " + settings.accessLog);
        accessFileLog = std::make_unique<Logger>(accessFile);
        options.accessLog = accessFileLog.get();
    }
    return options;
}

}  // namespace

ServerInstance::ServerInstance(Settings settings_, Logger& log_, const Clock& clock)
    : settings(std::move(settings_)),
      log(log_),
      database(OpenDatabase(settings)),
      accessTokens(LoadSigningKey({settings.signingKey, settings.signingKeyFile, settings.dataDir}, log)),
      rewards(*database),
      sessions(*database, hasher, accessTokens, settings, clock),
      locationCache(*database, log, settings.locationRefreshSeconds),
      gameService(locationCache, *database, settings, clock),
      router(log),
      http(router, HttpOptionsOf(settings, log, accessFile, accessFileLog)) {
    AddAllRoutes(router, {sessions, gameService, rewards, settings, log});
    // Last: every path the API leaves unanswered may be a file of the page.
    if (!settings.webDir.empty()) AddStaticRoutes(router, settings.webDir);
}

ServerInstance::~ServerInstance() = default;

int ServerInstance::Bind() {
    int port = http.Bind(settings.address, settings.port);
    if (port > 0)
        log.Info("listening", {{"address", settings.address},
                               {"port", port},
                               {"storage", settings.databaseUrl.empty() ? "sqlite" : "postgresql"},
                               {"locations", locationCache.Current().Size()}});
    return port;
}

}  // namespace server
