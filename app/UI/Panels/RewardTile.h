#pragma once
// RewardTile: one reward in the rewards list — its icon, name and the date
// it was won. A tap raises the class-wide OnPresentationRequired, one event
// shared by every tile, with the tile's reward.

#include "engine/core/Ref.h"
#include <optional>

#include "app/Rewards/RewardData.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace app {

class RewardTile final : public engine::Component {
public:
    static engine::Event<const RewardData&>& OnPresentationRequired();

    void Setup(const RewardData& rewardData);
    void Enable() { Object().SetActive(true); }
    void Disable() { Object().SetActive(false); }

    template <class V>
    void Visit(V& v) {
        v.Field("rewardButton", rewardButton);
        v.Field("iconContainer", iconContainer);
        v.Field("nameContainer", nameContainer);
        v.Field("wonDateContainer", wonDateContainer);
    }

protected:
    void Start() override;

private:
    engine::Ref<engine::Button> rewardButton;
    engine::Ref<engine::Image> iconContainer;
    engine::Ref<engine::TextLabel> nameContainer;
    engine::Ref<engine::TextLabel> wonDateContainer;
    std::optional<RewardData> presented;
};

}  // namespace app
