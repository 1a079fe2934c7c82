#pragma once
// Finds the handler of a request by method and exact path (or by a path
// prefix, for the icon files), and turns every failure into a JSON error
// answer. The endpoints themselves are added by the route files in routes/;
// the HTTP engine in front of it only moves bytes.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "server/api/HttpMessages.h"
#include "server/core/Logger.h"

namespace server {

class ApiRouter {
public:
    // Quick: needs neither the database, a file nor a password hash, so it
    // may run on the thread that reads the connection. Blocking: waits for
    // the database or a file, on the worker pool. Hashing: runs a password
    // hash, on its own lane bounded by the hashes' memory, so a login flood
    // queues there and never in front of a game.
    enum class Cost { Quick, Blocking, Hashing };
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    explicit ApiRouter(Logger& log);

    // A second handler for one method and path is a programming error:
    // std::logic_error, never a silent replacement.
    void Add(const std::string& method, const std::string& path, Cost cost, Handler handler);
    // Every path that starts with `prefix`; `label` names it in the access log.
    void AddPrefix(const std::string& method, const std::string& prefix, const std::string& label, Cost cost,
                   Handler handler);

    // Never throws: failures are answered. A GET route also answers HEAD (the
    // HTTP engine sends its headers without the body).
    HttpResponse Handle(const HttpRequest& request) const;
    bool IsQuick(const HttpRequest& request) const { return CostOf(request) == Cost::Quick; }
    Cost CostOf(const HttpRequest& request) const;
    // The answer to a request the HTTP engine could not read.
    static HttpResponse Error(int status, std::string_view code, std::string_view message);

private:
    struct Route {
        Cost cost;
        Handler handler;
    };
    struct Path {
        std::string label;
        std::map<std::string, Route> byMethod;
    };
    const Path* Find(const std::string& path) const;
    HttpResponse Dispatch(const HttpRequest& request) const;

    Logger& log;
    std::map<std::string, Path, std::less<>> exact;
    std::vector<std::pair<std::string, Path>> prefixes;
};

}  // namespace server
