#pragma once
// The HTTP front of the server: routes, authorization, error bodies and the
// tuning that lets cpp-httplib keep up (a pool sized for keep-alive
// connections, long keep-alive, no Nagle, a body cap).

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "server/auth/SessionService.h"
#include "server/core/Logger.h"
#include "server/core/Settings.h"
#include "server/games/GameService.h"
#include "server/storage/RewardRepository.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

struct ApiServices {
    SessionService& sessions;
    GameService& games;
    RewardRepository& rewards;
};

class ApiServer {
public:
    ApiServer(ApiServices services, const Settings& settings, Logger& log);
    ~ApiServer();
    ApiServer(const ApiServer&) = delete;
    ApiServer& operator=(const ApiServer&) = delete;

    // Binds the listening socket; port 0 picks a free one. Returns the port.
    int Bind(const std::string& address, int port);
    // Serves until Stop(); returns false if serving failed.
    bool Run();
    // Safe from any thread, also before Run() has started serving.
    void Stop();

private:
    void Routes();
    std::string Authorize(const httplib::Request& request) const;
    void Json(httplib::Response& response, int status, std::string body) const;

    ApiServices services;
    const Settings& settings;
    Logger& log;
    std::unique_ptr<httplib::Server> http;
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> runEntered{false};
    int listeningSocket = -1;
};

}  // namespace server
