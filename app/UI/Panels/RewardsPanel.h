#pragma once
// RewardsPanel: the list of the user's rewards, one tile each, in the order
// handed over; the no-prizes tile when there are none. Tiles are copies of
// the template, made as needed and reused: the list only grows. Each tile is
// stacked tileSpacing below the one before, under the no-prizes tile's
// place, and the parent grows to hold them, so a scroll view over the parent
// scrolls the whole list.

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
        v.Field("tileSpacing", tileSpacing);
    }

private:
    RewardTile* MakeTile();
    void PlaceTiles(std::size_t shown);

    engine::Ref<engine::SceneObject> rewardTilesParent;
    engine::Ref<engine::SceneObject> rewardTileTemplate;
    engine::Ref<engine::SceneObject> noPrizesTile;
    float tileSpacing = 24;
    std::vector<RewardTile*> rewardTiles;
};

}  // namespace app
