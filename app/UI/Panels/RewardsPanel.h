#pragma once
// RewardsPanel: the list of the user's rewards, one tile each, in the order
// handed over; the no-prizes tile when there are none. Tiles are copies of
// the template, made as needed and reused: the list only grows. The parent's
// layout group stacks the active tiles and its size fitter grows it to hold
// them, so a scroll view over the parent scrolls the whole list.

#include "engine/core/Ref.h"
#include <vector>

#include "app/Rewards/RewardData.h"
#include "app/UI/Panels/RewardTile.h"
#include "app/UI/Panels/UIPanel.h"
#include "engine/core/SceneObject.h"

namespace app {

class RewardsPanel final : public UIPanel {
public:
    void Setup(const std::vector<RewardData>& rewardsData);
    std::size_t TileCount() const { return rewardTiles.size(); }

    template <class V>
    void Visit(V& v) {
        UIPanel::Visit(v);
        v.Field("rewardTilesParent", rewardTilesParent);
        v.Field("rewardTileTemplate", rewardTileTemplate);
        v.Field("noPrizesTile", noPrizesTile);
    }

private:
    RewardTile* MakeTile();

    engine::Ref<engine::SceneObject> rewardTilesParent;
    engine::Ref<engine::SceneObject> rewardTileTemplate;
    engine::Ref<engine::SceneObject> noPrizesTile;
    std::vector<RewardTile*> rewardTiles;
};

}  // namespace app
