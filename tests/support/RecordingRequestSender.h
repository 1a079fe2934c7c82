#pragma once
// A request sender for tests: keeps every request it is handed, in order, so
// a test can look at them and answer them through their own callbacks.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "app/NetworkSystem/Interfaces/IRequestSender.h"
#include "engine/core/Component.h"

namespace test_support {

class RecordingRequestSender final : public engine::Component, public app::IRequestSender {
public:
    void SendRequest(app::Request request) override { requests.push_back(std::move(request)); }

    // Answers a request as the response handler does after a successful
    // parse, unless the request's owner is gone; true when nothing failed.
    [[nodiscard]] static bool Complete(const app::Request& request, const app::ResponseValue& value) {
        return request.OwnerGone() || request.CompletionCallback()(value).Ok();
    }

    // Answers request `index` with `response` the same way.
    template <class T>
    [[nodiscard]] bool Answer(std::size_t index, T response) const {
        return Complete(requests.at(index), app::ResponseValue(std::move(response)));
    }

    // Answers the oldest request not yet answered or failed in order, for
    // tests that play a conversation step by step.
    template <class T>
    bool AnswerNext(T response) {
        return Complete(requests.at(answered++), app::ResponseValue(std::move(response)));
    }
    // Fails that request through its error callback, as a lost exchange does.
    void FailNext() {
        const app::Request& request = requests.at(answered++);
        if (request.ErrorCallback() && !request.OwnerGone()) request.ErrorCallback()();
    }

    std::size_t Count(app::RequestType type) const {
        return static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(),
                                                      [type](const app::Request& r) { return r.Type() == type; }));
    }

    std::vector<app::Request> requests;
    // How many requests AnswerNext and FailNext have used up.
    std::size_t answered = 0;
};

}  // namespace test_support
