#pragma once
// A tracking state handler that keeps every change it is told of, in order,
// and can run a hook on each (to stop a loop or remove itself mid-dispatch).

#include <functional>
#include <utility>
#include <vector>

#include "engine/ar/MarkerTrackingState.h"

namespace test_support {

class RecordingTrackingHandler final : public engine::ITrackingStateHandler {
public:
    using Change = std::pair<engine::MarkerTrackingState, engine::MarkerTrackingState>;

    void OnTrackingStateChanged(engine::MarkerTrackingState previous, engine::MarkerTrackingState current) override {
        changes.emplace_back(previous, current);
        if (onChange) onChange();
    }
    // The states changed into, without where they came from.
    std::vector<engine::MarkerTrackingState> States() const {
        std::vector<engine::MarkerTrackingState> states;
        for (const auto& change : changes) states.push_back(change.second);
        return states;
    }

    std::vector<Change> changes;
    std::function<void()> onChange;
};

}  // namespace test_support
