#include "server/api/ServerInstance.h"

#include "server/auth/SigningKey.h"
#include "server/storage/OpenDatabase.h"

namespace server {

ServerInstance::ServerInstance(Settings settings_, Logger& log_, const Clock& clock)
    : settings(std::move(settings_)),
      log(log_),
      database(OpenDatabase(settings)),
      accessTokens(LoadSigningKey({settings.signingKey, settings.signingKeyFile, settings.dataDir}, log)),
      users(*database),
      refreshTokens(*database),
      locations(*database),
      games(*database),
      rewards(*database),
      sessions(users, refreshTokens, hasher, accessTokens, settings, clock),
      locationCache(locations, log, settings.locationRefreshSeconds),
      gameService(locationCache, games, settings, clock),
      router({sessions, gameService, rewards}, settings, log),
      http(router, settings.ioThreads, settings.threads, static_cast<std::size_t>(settings.maxBodyBytes)) {}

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
