#pragma once
// Who says that the user wants to see the rewards (the main menu's rewards
// button).

#include "engine/core/Event.h"

namespace app {

using RewardsRequiredEvent = engine::Event<>;
using RewardsRequiredView = engine::EventView<>;

class IRewardsDependent {
public:
    virtual ~IRewardsDependent() = default;
    // Subscribe and unsubscribe here; only the dependent raises it.
    virtual RewardsRequiredView& OnRewardsRequired() = 0;
};

class NullRewardsDependent final : public IRewardsDependent {
public:
    RewardsRequiredView& OnRewardsRequired() override { return onRewardsRequired; }

private:
    RewardsRequiredEvent onRewardsRequired;
};

}  // namespace app
