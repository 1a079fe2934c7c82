/*
 * Answers synchronously, so an icon request sent from inside the rewards callback is itself
 * answered before that callback returns.
 */
#include "app/ResponsingSystem/Mocks/RewardsMocker.h"

#include <memory>
#include <vector>

#include "app/ResponsingSystem/Mocks/MockAnswer.h"
#include "engine/image/Sprite.h"

namespace app {

void RewardsMocker::SendRequest(Request request) {
    if (Expects<common::RewardsResponse>(request)) {
        std::vector<common::RewardResponse> rewards;
        // With the flag off an empty list is still sent, so the caller's completion callback runs
        // either way.
        if (shouldSendRewardResponse) {
            rewards.push_back(rewardResponse);
        }
        AnswerWith(request, common::RewardsResponse(std::move(rewards)));
    } else if (Expects<engine::Sprite>(request)) {
        AnswerWith(request, engine::Sprite::Whole(std::make_shared<const engine::Texture>(100, 100)));
    }
}

}  // namespace app
