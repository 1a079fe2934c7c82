#pragma once
// RewardsPanel: the list of the user's rewards, one tile each, in the order
// handed over; the no-prizes tile when there are none. Tiles are copies of
// the tile prefab, made as needed and reused: the list only grows. The parent's
// layout group stacks the active tiles and its size fitter grows it to hold
// them, so a scroll view over the parent scrolls the whole list.

#include <memory>
#include <vector>

#include "app/Rewards/RewardData.h"
#include "app/UI/Panels/RewardTile.h"
#include "app/UI/Panels/UIPanel.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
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
        v.Field("rewardTilePrefab", rewardTilePrefab);
        v.Field("noPrizesTile", noPrizesTile);
    }

private:
    RewardTile* MakeTile();

    engine::Ref<engine::SceneObject> rewardTilesParent;
    std::shared_ptr<const engine::Prefab> rewardTilePrefab;
    engine::Ref<engine::SceneObject> noPrizesTile;
    std::vector<RewardTile*> rewardTiles;
};

}  // namespace app
