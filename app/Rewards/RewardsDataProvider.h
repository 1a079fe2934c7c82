#pragma once
// Fetches the user's rewards when the UI asks for them, makes sure every
// reward's icon is in the icon cache (downloading only the missing ones, all
// at once), and hands the whole list, icons included, to the rewards
// presenter in one piece.
//
// Collaborators, found at start: the rewards presenter and the rewards
// dependent (presentersParentId), the request sender (networkParentId) and
// the data folder (a world service).
//
// Each OnRewardsRequired starts one fetch; a newer rewards list replaces the
// one waiting for its icons, and icons of an older fetch that still arrive are
// stored and checked against the newer list. An icon download ends either
// with its picture in the cache or in failure (no answer, an error status, a
// body that is not a picture within the limits, a picture that cannot be
// stored); a failed icon leaves its reward without a picture rather than
// keeping the list from ever appearing, and stays missing so that the next
// fetch asks for it again.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/NetworkSystem/Interfaces/EmptyImplementations/NullNetworkInterfaces.h"
#include "app/Rewards/IRewardsDependent.h"
#include "app/Rewards/IRewardsPresenter.h"
#include "app/Rewards/IconCache.h"
#include "common/WireRecords.h"
#include "engine/core/Component.h"
#include "engine/storage/MemoryDataFolder.h"

namespace app {

class RewardsDataProvider final : public engine::Component {
public:
    void RequestRewardsData();

    template <class V>
    void Visit(V& v) {
        v.Field("networkParentId", networkParentId);
        v.Field("presentersParentId", presentersParentId);
    }

protected:
    void Start() override;

private:
    void TryCompletingRewardDataRequest(const common::RewardsResponse& rewardsResponse);
    void TryCompletingRewardDataRequest(const engine::Sprite& icon, const std::string& name);
    void EndFailedIconRequest(const std::string& name);
    bool CanCompleteRewardDataRequest() const;
    void RequestMissingIcons();
    void RequestRewardIcon(const std::string& iconUrl, const std::string& name);
    void CompleteRewardDataRequest();
    // Counts one icon request of that name as answered.
    void SettleIconRequest(const std::string& name);

    std::string networkParentId;
    std::string presentersParentId;

    NullRewardsPresenter nullRewardsPresenter;
    NullRequestSender nullRequestSender;
    NullRewardsDependent nullRewardsDependent;
    IRewardsPresenter* rewardsPresenter = &nullRewardsPresenter;
    IRequestSender* requestSender = &nullRequestSender;

    // Without an installed data folder the icons are kept for this run only.
    engine::MemoryDataFolder runFolder;
    std::unique_ptr<IconCache> iconCache;

    std::vector<common::RewardResponse> rewardsResponseToComplete;
    // Icon requests sent and not yet answered, by icon name.
    std::map<std::string, int, std::less<>> pendingIconRequests;
    // Icons of the present list whose download failed; their rewards are
    // shown without one.
    std::set<std::string, std::less<>> failedIcons;
};

}  // namespace app
