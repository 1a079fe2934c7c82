#pragma once
// An HTTP client for unit tests: records every started exchange and finishes
// them only when the test says so, so a test controls exactly when a response
// "arrives" relative to the frames it steps.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/IHttpClient.h"

namespace engine {

class FakeHttpClient final : public IHttpClient {
public:
    Result<void> Start(std::shared_ptr<HttpExchange> exchange) override {
        if (!exchange->Problem().empty()) {
            return Error(exchange->Problem());
        }
        if (!refuseReason.empty()) {
            return Error(refuseReason);
        }
        started.push_back(exchange);
        return Success();
    }
    void Poll() override {}
    std::size_t Running() const override {
        std::size_t running = 0;
        for (const auto& exchange : started) {
            running += exchange->IsDone() ? 0 : 1;
        }
        return running;
    }

    // Every exchange started so far, oldest first, finished ones included.
    const std::vector<std::shared_ptr<HttpExchange>>& Started() const { return started; }
    HttpExchange& Last() { return *started.back(); }
    // While not empty, Start refuses every exchange with this reason.
    void RefuseWith(std::string reason) { refuseReason = std::move(reason); }

private:
    std::vector<std::shared_ptr<HttpExchange>> started;
    std::string refuseReason;
};

}  // namespace engine
