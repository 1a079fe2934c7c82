#pragma once
// The UI side of the rewards for tests: records every presented list and
// raises OnRewardsRequired when the test asks, as the main menu's button would.

#include <vector>

#include "app/Rewards/IRewardsDependent.h"
#include "app/Rewards/IRewardsPresenter.h"
#include "engine/core/Component.h"

namespace test_support {

class RecordingRewardsPresenter final : public engine::Component,
                                        public app::IRewardsPresenter,
                                        public app::IRewardsDependent {
public:
    void PresentRewards(const std::vector<app::RewardData>& rewardsData) override { presented.push_back(rewardsData); }
    app::RewardsRequiredView& OnRewardsRequired() override { return onRewardsRequired; }

    void RequireRewards() { onRewardsRequired.Raise(); }

    std::vector<std::vector<app::RewardData>> presented;

private:
    app::RewardsRequiredEvent onRewardsRequired;
};

}  // namespace test_support
