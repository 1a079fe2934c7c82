/*
 * Fills a popup with a reward's name and a picture encoding its identifier, skipping whichever
 * element is unassigned.
 */
#include "app/UI/Popups/RewardPopup.h"

#include <memory>

#include "app/UI/QR/QrService.h"

namespace app {

void RewardPopup::Start() {
    if (acceptButton) acceptButton->AddListener(*this, [this] { Disable(); });
}

void RewardPopup::Setup(const RewardData& rewardData) {
    if (rewardImage) {
        auto code = QrService::EncodeText(rewardData.Id());
        // Without a code the sprite is cleared, while the name is still set.
        rewardImage->sprite = code ? std::make_shared<const engine::Sprite>(std::move(*code)) : nullptr;
    }
    if (titleText) titleText->SetText(rewardData.Name());
}

}  // namespace app
