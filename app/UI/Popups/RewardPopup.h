#pragma once
// RewardPopup: a won reward to show to the organiser — its name and the QR
// code of its identifier. Made on demand, one per tap on a reward tile.

#include "engine/core/Ref.h"
#include "app/Rewards/RewardData.h"
#include "app/UI/Popups/UIPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace app {

class RewardPopup final : public UIPopup {
public:
    void Setup(const RewardData& rewardData);

    template <class V>
    void Visit(V& v) {
        v.Field("titleText", titleText);
        v.Field("rewardImage", rewardImage);
        v.Field("acceptButton", acceptButton);
    }

protected:
    void Start() override;

private:
    engine::Ref<engine::TextLabel> titleText;
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Button> acceptButton;
};

}  // namespace app
