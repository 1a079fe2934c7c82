#pragma once
// A request sender for tests: keeps every request it is handed, in order, so
// a test can look at them and answer them through their own callbacks.

#include <string>
#include <vector>

#include "app/NetworkSystem/Interfaces/IRequestSender.h"
#include "engine/core/Component.h"

namespace test_support {

class RecordingRequestSender final : public engine::Component, public app::IRequestSender {
public:
    void SendRequest(app::Request request) override { requests.push_back(std::move(request)); }

    // Answers a request as the response handler does after a successful
    // parse; empty text when its callback took the value.
    [[nodiscard]] static std::string Complete(const app::Request& request, const app::ResponseValue& value) {
        return request.CompletionCallback()(value);
    }

    std::vector<app::Request> requests;
};

}  // namespace test_support
