/*
 * Shows the rewards in a pool of tiles that grows on demand and never shrinks. With five tiles
 * made and two rewards given, the first two are refilled and the other three disabled; a later
 * list of four needs no new tile.
 */
#include "app/UI/Panels/RewardsPanel.h"

#include "app/UI/Elements/Copies.h"

namespace app {

void RewardsPanel::Setup(const std::vector<RewardData>& rewardsData) {
    if (noPrizesTile) noPrizesTile->SetActive(rewardsData.empty());
    while (rewardTiles.size() < rewardsData.size()) {
        RewardTile* tile = MakeTile();
        // Without this exit a failed copy would keep the loop running forever; rewards beyond the
        // tiles made are not shown.
        if (tile == nullptr) break;
        rewardTiles.push_back(tile);
    }
    for (std::size_t i = 0; i < rewardTiles.size(); ++i) {
        if (i < rewardsData.size()) {
            // Filled before it is enabled, so a reused tile does not reappear with its former
            // reward.
            rewardTiles[i]->Setup(rewardsData[i]);
            rewardTiles[i]->Enable();
        } else {
            rewardTiles[i]->Disable();
        }
    }
}

RewardTile* RewardsPanel::MakeTile() {
    engine::SceneObject* copy = CopyPrefab(*this, rewardTilePrefab, rewardTilesParent.Get());
    if (copy == nullptr) return nullptr;
    // The tile joins the list only after this returns, so the first one is named "Tile 1".
    copy->SetName("Tile " + std::to_string(rewardTiles.size() + 1));
    return ComponentOfCopy<RewardTile>(*copy);
}

}  // namespace app
