#include "app/UI/Panels/RewardsPanel.h"

#include <algorithm>

#include "app/UI/Elements/Copies.h"
#include "engine/ui/RectTransform.h"

namespace app {

void RewardsPanel::Setup(const std::vector<RewardData>& rewardsData) {
    if (noPrizesTile) noPrizesTile->SetActive(rewardsData.empty());
    while (rewardTiles.size() < rewardsData.size()) {
        RewardTile* tile = MakeTile();
        if (tile == nullptr) break;
        rewardTiles.push_back(tile);
    }
    for (std::size_t i = 0; i < rewardTiles.size(); ++i) {
        if (i < rewardsData.size()) {
            rewardTiles[i]->Setup(rewardsData[i]);
            rewardTiles[i]->Enable();
        } else {
            rewardTiles[i]->Disable();
        }
    }
    PlaceTiles(rewardsData.size());
}

void RewardsPanel::PlaceTiles(std::size_t shown) {
    float top = 0;
    for (std::size_t i = 0; i < shown && i < rewardTiles.size(); ++i) {
        auto* rect = rewardTiles[i]->Object().GetComponent<engine::RectTransform>();
        if (rect == nullptr) continue;
        rect->layout.anchoredPosition.y = top;
        top += rect->layout.sizeDelta.y + tileSpacing;
    }
    if (auto* parent = rewardTilesParent ? rewardTilesParent->GetComponent<engine::RectTransform>() : nullptr) {
        const auto* noPrizesRect = noPrizesTile ? noPrizesTile->GetComponent<engine::RectTransform>() : nullptr;
        const float noPrizes = noPrizesRect && shown == 0 ? noPrizesRect->layout.sizeDelta.y : 0.0F;
        parent->layout.sizeDelta.y = std::max(top, noPrizes);
    }
}

RewardTile* RewardsPanel::MakeTile() {
    engine::SceneObject* copy = CopyTemplate(*this, rewardTileTemplate.Get(), rewardTilesParent.Get());
    if (copy == nullptr) return nullptr;
    copy->SetName("Tile " + std::to_string(rewardTiles.size() + 1));
    copy->SetActive(true);
    return ComponentOfCopy<RewardTile>(*copy);
}

}  // namespace app
