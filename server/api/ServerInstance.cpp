/*
 * Composes a server from one Settings value. The constructor builds storage, keys, services and
 * the HTTP front, then fills the router; Bind opens the port and logs the choices made, after
 * which the header's Run serves. The free functions turn settings into hash counts, a TLS identity
 * and engine options, and those that throw stop the construction.
 */
#include "server/api/ServerInstance.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "server/api/StaticFiles.h"
#include "server/auth/SigningKey.h"
#include "server/core/Machine.h"
#include "server/storage/OpenDatabase.h"

namespace server {

namespace {

// Hashes that may run at once: as many as their memory budget holds, never
// more than the cores, since each keeps one busy.
int HashesAtOnce(const Settings& settings) {
    // The setting counts MiB, so the shift by 20 gives bytes; without one the budget is 1/64 of
    // physical memory, so 16 GiB allows 256 MiB.
    const std::int64_t budget = settings.hashMemoryMiB > 0 ? settings.hashMemoryMiB << 20 : PhysicalMemoryBytes() / 64;
    // The lower bound of 1 keeps logins possible when the budget is smaller than one hash; clamp
    // itself needs UsableCores() to be at least 1.
    return static_cast<int>(
        std::clamp<std::int64_t>(budget / static_cast<std::int64_t>(PasswordHasher::MemoryBytes()), 1, UsableCores()));
}

// Null when neither file is set, which leaves options.tls null and the server on plain HTTP. One
// file without the other throws, so half a TLS setup never starts unencrypted.
std::unique_ptr<TlsIdentity> TlsIdentityOf(const Settings& settings) {
    if (settings.tlsCertificateFile.empty() && settings.tlsKeyFile.empty()) return nullptr;
    if (settings.tlsCertificateFile.empty() || settings.tlsKeyFile.empty())
        throw TlsIdentityError("HTTPS needs both a certificate and its key");
    return std::make_unique<TlsIdentity>(settings.tlsCertificateFile, settings.tlsKeyFile);
}

// The options carry raw pointers to the logs and the TLS context, so the caller owns accessFile,
// accessFileLog and tls and must keep them longer than the HTTP server.
HttpOptions HttpOptionsOf(const Settings& settings, Logger& log, std::ofstream& accessFile,
                          std::unique_ptr<Logger>& accessFileLog, TlsIdentity* tls) {
    HttpOptions options;
    if (tls != nullptr) options.tls = &tls->Context();
    options.ioThreads = settings.ioThreads;
    options.workers = settings.threads;
    // Twice the hashes: a login that has verified its hash and waits for its
    // session to be stored leaves its hash's place to the next one.
    options.hashLanes = 2 * HashesAtOnce(settings);
    options.hashQueueLength = settings.loginQueueLength;
    options.hashQueueWait = std::chrono::milliseconds(std::llround(settings.loginQueueSeconds * 1000));
    // The database, the log and the icons need descriptors too.
    constexpr int OwnFiles = 256;
    // A limit of 1024 descriptors gives 768 connections; a limit of 300 would leave 44 and is
    // raised to 64. An explicit setting is taken as it is.
    options.maxConnections =
        settings.maxConnections > 0 ? settings.maxConnections : std::max(64, OpenFileLimit() - OwnFiles);
    options.maxBodyBytes = static_cast<std::size_t>(settings.maxBodyBytes);
    options.headerTimeout = std::chrono::milliseconds(std::llround(settings.headerTimeoutSeconds * 1000));
    options.bodyTimeout = std::chrono::milliseconds(std::llround(settings.bodyTimeoutSeconds * 1000));
    options.slowRequestMs = settings.slowRequestSeconds * 1000;
    options.slowLog = &log;
    // Empty means the server's own log, "off" leaves the pointer null, and other text is a path
    // opened for appending, so earlier lines survive a restart.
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

// Members are initialised in the header's order, whatever the order here. settings comes first
// because settings_ is moved from and the later initialisers read the member; accessFile and
// accessFileLog must exist before HttpOptionsOf fills them.
ServerInstance::ServerInstance(Settings settings_, Logger& log_, const Clock& clock)
    : settings(std::move(settings_)),
      log(log_),
      tls(TlsIdentityOf(settings)),
      database(OpenDatabase(settings)),
      writeProbe(*database),
      hasher(HashesAtOnce(settings), PasswordHasher::Verifying::InHelpers),
      accessTokens(LoadSigningKey({settings.signingKey, settings.signingKeyFile, settings.dataDir}, log)),
      rewards(*database),
      sessions(*database, hasher, accessTokens, settings, clock),
      locationCache(*database, log, settings.locationRefreshSeconds),
      gameService(locationCache, *database, settings, clock),
      router(log),
      http(router, HttpOptionsOf(settings, log, accessFile, accessFileLog, tls.get())) {
    // http refers to this router, so routes added after its construction are still found.
    AddAllRoutes(router, {sessions, gameService, rewards, settings, log, writeProbe, clock});
    // Last: every path the API leaves unanswered may be a file of the page.
    if (!settings.webDir.empty()) AddStaticRoutes(router, settings.webDir);
}

// Destruction runs in reverse order: http goes before the router, services and logs it uses.
ServerInstance::~ServerInstance() = default;

int ServerInstance::Bind() {
    int port = http.Bind(settings.address, settings.port);
    if (port > 0)
        log.Info("listening", {{"address", settings.address},
                               {"port", port},
                               {"scheme", tls ? "https" : "http"},
                               {"storage", settings.databaseUrl.empty() ? "sqlite" : "postgresql"},
                               {"hashesAtOnce", hasher.AtOnce()},
                               {"maxConnections", http.MaxConnections()},
                               {"locations", locationCache.Current().Size()}});
    return port;
}

}  // namespace server
