/*
 * Keeps routes in two tables, whole paths and prefixes, each mapping a method to a handler and its
 * cost. CostOf and Dispatch share the same lookup, so the lane the HTTP engine picks belongs to
 * the handler that then runs. Handle wraps Dispatch and turns what it throws into answers. Nothing
 * here locks, and Handle runs on several threads at once, so add routes before serving starts.
 */
#include "server/api/ApiRouter.h"

#include <stdexcept>

#include "server/api/ApiError.h"
#include "server/api/WireJson.h"
#include "server/storage/Database.h"

namespace server {

namespace {

// The route of `method`, where HEAD falls back to GET.
template <class Routes>
auto FindMethod(const Routes& byMethod, const std::string& method) {
    auto found = byMethod.find(method);
    // A handler added for HEAD itself wins over the GET one. With neither, the end iterator comes
    // back, which callers must test for.
    if (found == byMethod.end() && method == "HEAD") found = byMethod.find("GET");
    return found;
}

// Builds the Allow header of a 405 in the map's alphabetical order, adding the HEAD that
// FindMethod grants to GET: routes for GET and POST give "GET, HEAD, POST".
template <class Routes>
std::string AllowedMethods(const Routes& byMethod) {
    std::string allow;
    for (const auto& [method, route] : byMethod) {
        if (!allow.empty()) allow += ", ";
        allow += method;
        if (method == "GET" && !byMethod.contains("HEAD")) allow += ", HEAD";
    }
    return allow;
}

}  // namespace

HttpResponse ApiRouter::Error(int status, std::string_view code, std::string_view message) {
    HttpResponse answer{status, "application/json", WriteError(code, message), {}, {}};
    // Every 401 names the scheme that would be accepted (RFC 9110 §11.6.1).
    if (status == 401) answer.headers.emplace_back("WWW-Authenticate", "Bearer");
    return answer;
}

ApiRouter::ApiRouter(Logger& log_) : log(log_) {}

void ApiRouter::Add(const std::string& method, const std::string& path, Cost cost, Handler handler) {
    auto& entry = exact[path];
    entry.label = path;
    // emplace leaves an existing route untouched, so the first handler stays in place when this
    // throws.
    if (!entry.byMethod.emplace(method, Route{cost, std::move(handler)}).second)
        throw std::logic_error("two handlers for " + method + " " + path);
}

void ApiRouter::AddPrefix(const std::string& method, const std::string& prefix, const std::string& label, Cost cost,
                          Handler handler) {
    // Methods that share a prefix join one entry, which keeps the label it was first given; a
    // later label is ignored.
    for (auto& [existing, entry] : prefixes) {
        if (existing != prefix) continue;
        if (!entry.byMethod.emplace(method, Route{cost, std::move(handler)}).second)
            throw std::logic_error("two handlers for " + method + " " + prefix);
        return;
    }
    Path entry{label, {}};
    entry.byMethod.emplace(method, Route{cost, std::move(handler)});
    prefixes.emplace_back(prefix, std::move(entry));
}

// An exact path beats any prefix, and among prefixes the first added wins, not the longest: "/a/"
// added before "/a/b/" also takes "/a/b/c". The pointer may dangle once another prefix is added.
const ApiRouter::Path* ApiRouter::Find(const std::string& path) const {
    if (auto found = exact.find(path); found != exact.end()) return &found->second;
    for (const auto& [prefix, entry] : prefixes)
        if (path.starts_with(prefix)) return &entry;
    return nullptr;
}

ApiRouter::Cost ApiRouter::CostOf(const HttpRequest& request) const {
    // Unknown paths and refusals are quick too.
    const Path* path = Find(request.path);
    if (path == nullptr) return Cost::Quick;
    auto route = FindMethod(path->byMethod, request.method);
    return route == path->byMethod.end() ? Cost::Quick : route->second.cost;
}

HttpResponse ApiRouter::Dispatch(const HttpRequest& request) const {
    const Path* path = Find(request.path);
    if (path == nullptr) return Error(404, "not_found", "no such resource");
    auto route = FindMethod(path->byMethod, request.method);
    if (route == path->byMethod.end()) {
        auto answer = Error(405, "method_not_allowed", "this resource does not take that method");
        answer.headers.emplace_back("Allow", AllowedMethods(path->byMethod));
        return answer;
    }
    return route->second.handler(request);
}

HttpResponse ApiRouter::Handle(const HttpRequest& request) const {
    HttpResponse answer;
    try {
        answer = Dispatch(request);
    } catch (const ApiError& e) {
        answer = Error(e.status, e.code, e.what());
    } catch (const StorageFull& e) {
        // Nothing was stored; the client may send the same request again.
        log.Warning("storage_full", {{"path", request.path}, {"reason", e.what()}});
        answer = Error(503, "storage_full", "the server cannot store anything now; try again later");
        answer.headers.emplace_back("Retry-After", "30");
    } catch (const DatabaseError& e) {
        // The store failed the request (lost, locked, unreadable); its
        // transaction rolled back, so the same request may come again.
        log.Error("storage_failed", {{"path", request.path}, {"reason", e.what()}});
        answer = Error(503, "storage_unavailable", "the server cannot reach its store now; try again later");
        answer.headers.emplace_back("Retry-After", "5");
    } catch (const std::exception& e) {
        // The exception's text goes only to the log; the client gets a fixed sentence.
        log.Error("request_failed", {{"path", request.path}, {"reason", e.what()}});
        answer = Error(500, "internal_error", "the server could not complete the request");
    }
    // Set after the catches so that failures carry their route's label too, a 405 included; only
    // an unknown path leaves it empty.
    if (const Path* path = Find(request.path)) answer.route = path->label;
    return answer;
}

}  // namespace server
