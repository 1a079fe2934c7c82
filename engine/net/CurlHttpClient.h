#pragma once
// The real HTTP client: libcurl's multi interface, driven by Poll() from the
// frame loop. One multi handle for the client's life keeps connections alive
// between exchanges, so a burst of requests to the game server shares one TCP
// (and TLS) connection.
//
// TLS always verifies the peer and the host name against the system's CA
// directory. Redirects are not followed and only http and https are spoken:
// where a request goes is decided by the caller's URL alone.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/net/IHttpClient.h"

namespace engine {

struct CurlHttpClientSettings {
    // Read lazily per connection; a single bundle file would instead be
    // parsed whole at every new TLS connection and stall that frame.
    std::string caDirectory = "/etc/ssl/certs";
    // A larger response ends the exchange as a network error instead of
    // growing without bound.
    std::size_t maxResponseBytes = std::size_t{32} << 20;
};

class CurlHttpClient final : public IHttpClient {
public:
    explicit CurlHttpClient(CurlHttpClientSettings settings = {});
    // Exchanges still running end as network errors, so nobody waits forever.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    Result<void> Start(std::shared_ptr<HttpExchange> exchange) override;
    void Poll() override;
    std::size_t Running() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
