#pragma once
// Who says that the user wants to see the rewards (the main menu's rewards
// button).

#include "engine/core/Event.h"

namespace app {

using RewardsRequiredEvent = engine::Event<>;

class IRewardsDependent {
public:
    virtual ~IRewardsDependent() = default;
    // Subscribe and unsubscribe here; only the dependent raises it.
    virtual RewardsRequiredEvent& OnRewardsRequired() = 0;
};

class NullRewardsDependent final : public IRewardsDependent {
public:
    RewardsRequiredEvent& OnRewardsRequired() override { return onRewardsRequired; }

private:
    RewardsRequiredEvent onRewardsRequired;
};

}  // namespace app
