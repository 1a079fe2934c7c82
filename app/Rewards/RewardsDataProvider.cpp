/*
 * Runs a rewards fetch as a chain of callbacks: the answer stores the list, missing icons are
 * requested, and the end of an icon download, good or bad, leads to a check whether the list can
 * be shown. An icon is settled once it is in the cache or in failedIcons, and the presenter is
 * called only when that holds for every reward. The callbacks share the current list, the pending
 * counts and the failed names. Start must run before any answer arrives, because it creates the
 * icon cache.
 */
#include "app/Rewards/RewardsDataProvider.h"

#include "app/NetworkSystem/Data/RequestBuilder.h"
#include "app/ReferencesSystem/ReferencesProvider.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace app {

void RewardsDataProvider::Start() {
    rewardsPresenter =
        &ReferencesProvider::GetReferenceInChildren<IRewardsPresenter>(presentersParentId, nullRewardsPresenter);
    requestSender = &ReferencesProvider::GetReferenceInChildren<IRequestSender>(networkParentId, nullRequestSender);
    // Ends with this provider, so a request after its scene unloads never reaches it.
    ReferencesProvider::GetReferenceInChildren<IRewardsDependent>(presentersParentId, nullRewardsDependent)
        .OnRewardsRequired()
        .Subscribe(this, &RewardsDataProvider::RequestRewardsData);

    engine::IDataFolder* folder = World().Services().Get<engine::IDataFolder>();
    if (folder == nullptr) {
        engine::Log::Warning("Rewards: no data folder is installed; icons are kept for this run only");
        // The cache keeps a reference to this folder; runFolder is declared before iconCache and
        // is therefore destroyed after it.
        folder = &runFolder;
    }
    iconCache = std::make_unique<IconCache>(*folder);
}

void RewardsDataProvider::RequestRewardsData() {
    // No error callback is set, so a failed list request leaves the previous list and its icon
    // state as they were.
    requestSender->SendRequest(RequestBuilder()
                                   .OfType(RequestType::GetRewards)
                                   .WithCompletionCallback<common::RewardsResponse>(
                                       *this,
                                       [this](common::RewardsResponse response) {
                                           TryCompletingRewardDataRequest(response);
                                       })
                                   .Build());
}

void RewardsDataProvider::TryCompletingRewardDataRequest(const common::RewardsResponse& rewardsResponse) {
    rewardsResponseToComplete = rewardsResponse.Rewards();
    // A new list tries every missing icon again.
    failedIcons.clear();
    // An empty list passes this check at once, as does one whose icons are all cached; both are
    // presented without any icon request.
    if (CanCompleteRewardDataRequest()) {
        CompleteRewardDataRequest();
    } else {
        RequestMissingIcons();
    }
}

void RewardsDataProvider::TryCompletingRewardDataRequest(const engine::Sprite& icon, const std::string& name) {
    // Must come before the store attempt: EndFailedIconRequest returns early while the name still
    // counts as pending, and a failed store would go unrecorded.
    SettleIconRequest(name);
    if (!iconCache->AddToCache(icon, name)) {
        engine::Log::Warning("Rewards: the icon " + name + " could not be stored; its reward is shown without it");
        EndFailedIconRequest(name);
        return;
    }
    if (CanCompleteRewardDataRequest()) CompleteRewardDataRequest();
}

void RewardsDataProvider::EndFailedIconRequest(const std::string& name) {
    // An earlier failure must not end a fetch whose own download of the same
    // icon is still on its way.
    if (pendingIconRequests.contains(name)) return;
    failedIcons.insert(name);
    if (CanCompleteRewardDataRequest()) CompleteRewardDataRequest();
}

void RewardsDataProvider::SettleIconRequest(const std::string& name) {
    const auto pending = pendingIconRequests.find(name);
    // If two fetches asked for the same icon, the count goes from 2 to 1 at the first answer, and
    // the second erases the entry. An entry therefore means that a download is still out.
    if (pending != pendingIconRequests.end() && --pending->second == 0) pendingIconRequests.erase(pending);
}

bool RewardsDataProvider::CanCompleteRewardDataRequest() const {
    for (const common::RewardResponse& reward : rewardsResponseToComplete) {
        // With three rewards, two cached and one failed, the result is true; if the third is still
        // downloading, it is false.
        if (!iconCache->IsIconCached(reward.Name()) && !failedIcons.contains(reward.Name())) return false;
    }
    return true;
}

void RewardsDataProvider::RequestMissingIcons() {
    for (const common::RewardResponse& reward : rewardsResponseToComplete) {
        // A sender that answers inside SendRequest stores icons while this loop runs, so a later
        // reward with the same name finds its icon cached and sends nothing.
        if (!iconCache->IsIconCached(reward.Name())) RequestRewardIcon(reward.ImageUrl(), reward.Name());
    }
}

void RewardsDataProvider::RequestRewardIcon(const std::string& iconUrl, const std::string& name) {
    // Counted before sending, since the answer may come inside SendRequest. Counting afterwards
    // would leave the name pending for good and hide later failures.
    ++pendingIconRequests[name];
    // Both callbacks capture the name by value, because they may run after this call has returned
    // and the list it came from has been replaced.
    requestSender->SendRequest(RequestBuilder()
                                   .OfType(RequestType::GetRewardIcon)
                                   .WithPayload(iconUrl)
                                   .WithCompletionCallback<engine::Sprite>(
                                       *this,
                                       [this, name](engine::Sprite icon) {
                                           TryCompletingRewardDataRequest(icon, name);
                                       })
                                   .WithErrorCallback(*this,
                                                      [this, name] {
                                                          SettleIconRequest(name);
                                                          EndFailedIconRequest(name);
                                                      })
                                   .Build());
}

void RewardsDataProvider::CompleteRewardDataRequest() {
    std::vector<RewardData> rewardsData;
    rewardsData.reserve(rewardsResponseToComplete.size());
    for (const common::RewardResponse& reward : rewardsResponseToComplete) {
        // IconByName gives none for a failed icon or a file that does not decode; the reward keeps
        // its place in the list without a picture.
        rewardsData.emplace_back(reward.ID(), reward.Name(), iconCache->IconByName(reward.Name()), reward.WonDate());
    }
    rewardsPresenter->PresentRewards(rewardsData);
}

}  // namespace app
