#pragma once
// Stands in for the network connection for the rewards list and icons,
// answering inside SendRequest: one designer-set reward (or none) and a blank
// 100 × 100 picture for every icon.

#include "app/NetworkSystem/Interfaces/IRequestSender.h"
#include "common/WireRecords.h"
#include "engine/core/Component.h"

namespace app {

class RewardsMocker final : public engine::Component, public IRequestSender {
public:
    void SendRequest(Request request) override;

    template <class V>
    void Visit(V& v) {
        v.Field("shouldSendRewardResponse", shouldSendRewardResponse);
        v.Field("rewardResponse", rewardResponse);
    }

private:
    bool shouldSendRewardResponse = false;
    common::RewardResponse rewardResponse;
};

}  // namespace app
