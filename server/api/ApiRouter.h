#pragma once
// Every endpoint of the API: finds the handler by exact path and method,
// checks authorization, and turns every failure into a JSON error answer.
// The HTTP engine in front of it only moves bytes.

#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>

#include "server/api/HttpMessages.h"
#include "server/auth/SessionService.h"
#include "server/core/Logger.h"
#include "server/core/Settings.h"
#include "server/games/GameService.h"
#include "server/storage/RewardRepository.h"

namespace server {

struct ApiServices {
    SessionService& sessions;
    GameService& games;
    RewardRepository& rewards;
};

class ApiRouter {
public:
    ApiRouter(ApiServices services, const Settings& settings, Logger& log);
    // Never throws: failures are answered.
    HttpResponse Handle(const HttpRequest& request) const;
    // Whether answering needs neither the database nor a password hash, so
    // it may run on the thread that reads the connection.
    bool IsQuick(const HttpRequest& request) const;
    // The answer to a request the HTTP engine could not read.
    static HttpResponse Error(int status, std::string_view code, std::string_view message);

private:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;
    enum class Cost { Quick, Blocking };
    struct Route {
        std::string method;
        Cost cost;
        Handler handler;
    };
    void Add(const std::string& method, const std::string& path, Cost cost, Handler handler);
    HttpResponse Dispatch(const HttpRequest& request) const;
    std::string Authorize(const HttpRequest& request) const;

    ApiServices services;
    const Settings& settings;
    Logger& log;
    std::unordered_map<std::string, Route> routes;
};

}  // namespace server
