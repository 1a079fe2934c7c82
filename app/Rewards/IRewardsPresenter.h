#pragma once
// The UI side of the rewards: shows the rewards screen with a complete list,
// icons included.

#include <vector>

#include "app/Rewards/RewardData.h"

namespace app {

class IRewardsPresenter {
public:
    virtual ~IRewardsPresenter() = default;
    virtual void PresentRewards(const std::vector<RewardData>& rewardsData) = 0;
};

class NullRewardsPresenter final : public IRewardsPresenter {
public:
    void PresentRewards(const std::vector<RewardData>&) override {}
};

}  // namespace app
