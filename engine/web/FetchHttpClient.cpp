/*
 * Starts HTTP exchanges as browser fetches and finishes them later. Start() checks an exchange,
 * hands its request to the page under a fresh integer id and keeps the exchange in running under
 * that id. Poll() asks the browser about each id, completes the exchanges whose fetch has settled
 * and drops them from the map. The shared_ptr in the map keeps an exchange alive until then, or
 * until the destructor ends it with an error.
 */
#include "engine/web/FetchHttpClient.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/net/Url.h"
#include "engine/web/BrowserCalls.h"

namespace engine {
namespace {

// The empty check is needed because all_of is true for an empty range. "GET" passes; "GET /" fails
// at the space.
bool IsValidMethod(std::string_view method) {
    return !method.empty() && std::all_of(method.begin(), method.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

}  // namespace

FetchHttpClient::FetchHttpClient(std::string pageOrigin) : origin(std::move(pageOrigin)) {}

FetchHttpClient::~FetchHttpClient() {
    // The fetches run on; their results are simply never taken.
    for (auto& [id, exchange] : running) {
        markerplay_fetch_take(id, nullptr);
        exchange->CompleteWithNetworkError("the HTTP client was shut down");
    }
}

// A refusal returns before an id is used or the map is touched, so the exchange is left
// uncompleted and the caller has to handle the error.
Result<void> FetchHttpClient::Start(std::shared_ptr<HttpExchange> exchange) {
    if (!exchange || exchange->IsDone()) return Error("the exchange has already run");
    if (!exchange->Problem().empty()) return Error(exchange->Problem());
    if (!IsValidMethod(exchange->Method())) return Error("the method is not a valid token");
    const auto target = ParseUrlOrigin(exchange->Url());
    if (!target) return target.Failure();
    const auto page = ParseUrlOrigin(origin);
    if (!page || target->scheme != page->scheme || target->host != page->host || target->port != page->port ||
        target->hasUserInfo) {
        return Error("only the page's own origin is reached from a browser");
    }
    nlohmann::json headers = nlohmann::json::object();
    // Assignment by name means that a header given twice keeps its last value.
    for (const auto& header : exchange->RequestHeaders()) headers[header.name] = header.value;
    const int id = nextId++;
    const auto& body = exchange->Body();
    // The dumped header text is a temporary that lives only until this call returns. The time-out
    // goes over in milliseconds, so 10 seconds become 10000.
    markerplay_fetch_start(id, exchange->Method().c_str(), exchange->Url().c_str(), headers.dump().c_str(),
                           reinterpret_cast<const std::uint8_t*>(body.data()), static_cast<int>(body.size()),
                           exchange->TimeoutSeconds() * 1000);
    running.emplace(id, std::move(exchange));
    return Success();
}

void FetchHttpClient::Poll() {
    for (auto it = running.begin(); it != running.end();) {
        const int size = markerplay_fetch_poll(it->first);
        // A negative size means that the fetch has not settled; 0 is a settled fetch with an empty
        // body.
        if (size < 0) {
            ++it;
            continue;
        }
        HttpExchange& exchange = *it->second;
        const bool failed = markerplay_fetch_failed(it->first) != 0;
        const int status = markerplay_fetch_status(it->first);
        // A body of exactly MaxResponseBytes (33554432 bytes) still passes. A larger one is taken
        // with no buffer, so no string of that size is allocated here.
        if (static_cast<std::size_t>(size) > MaxResponseBytes) {
            markerplay_fetch_take(it->first, nullptr);
            exchange.CompleteWithNetworkError("the response is larger than the client accepts", status);
        } else {
            // The buffer must have exactly the polled size before the take fills it. For a failed
            // fetch these bytes are the error message, not a body.
            std::string bytes(static_cast<std::size_t>(size), '\0');
            markerplay_fetch_take(it->first, reinterpret_cast<std::uint8_t*>(bytes.data()));
            if (failed)
                exchange.CompleteWithNetworkError(std::move(bytes));
            else
                exchange.CompleteWithResponse(status, std::move(bytes));
        }
        // erase() returns the next entry, which is why the loop header does not advance the
        // iterator.
        it = running.erase(it);
    }
}

}  // namespace engine
