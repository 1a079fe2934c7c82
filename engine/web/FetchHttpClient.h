#pragma once
// The HTTP client of the browser build: the browser's fetch. Exchanges start
// at once and are picked up by Poll() once fetch has settled, so, as with the
// desktop client, nothing waits inside a frame. Only the page's own origin is
// reached (the game server that served it), with its cookies and without
// following redirects; the exchange's time-out aborts the fetch.

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/net/IHttpClient.h"

namespace engine {

class FetchHttpClient final : public IHttpClient {
public:
    // `origin` is the page's ("https://host:port"); other URLs are refused.
    explicit FetchHttpClient(std::string origin);
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    Result<void> Start(std::shared_ptr<HttpExchange> exchange) override;
    void Poll() override;
    std::size_t Running() const override { return running.size(); }

    // A larger body ends the exchange as a network error, as on the desktop.
    static constexpr std::size_t MaxResponseBytes = std::size_t{32} << 20;

private:
    std::string origin;
    int nextId = 1;
    std::unordered_map<int, std::shared_ptr<HttpExchange>> running;
};

}  // namespace engine
