#pragma once
// An error presenter for tests: keeps every error it is asked to show, and
// runs a hook on each so that a test can see it in order with other events.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "app/ResponsingSystem/IErrorPresenter.h"
#include "engine/core/Component.h"

namespace test_support {

class RecordingErrorPresenter final : public engine::Component, public app::IErrorPresenter {
public:
    using Error = std::pair<app::RequestType, std::int64_t>;

    void PresentError(app::RequestType requestType, std::int64_t errorCode) override {
        presented.emplace_back(requestType, errorCode);
        if (onPresent) onPresent(requestType, errorCode);
    }

    std::vector<Error> presented;
    std::function<void(app::RequestType, std::int64_t)> onPresent;
};

}  // namespace test_support
