/*
 * Fills a list tile from a reward and reports taps on it. Setup stores the reward and may run
 * again for another one; the button listener, added once in Start, raises whichever reward is
 * stored at the time of the tap. Before the first Setup a tap raises nothing.
 */
#include "app/UI/Panels/RewardTile.h"

#include <memory>

#include "app/UI/Elements/Cultures.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace app {

engine::Event<const RewardData&>& RewardTile::OnPresentationRequired() {
    // Created on the first call and kept until the program ends, so subscribers can attach before
    // any tile exists.
    static engine::Event<const RewardData&> presentationRequired;
    return presentationRequired;
}

void RewardTile::Start() {
    if (rewardButton == nullptr) return;
    rewardButton->AddListener(*this, [this] {
        if (presented) OnPresentationRequired().Raise(*presented);
    });
}

void RewardTile::Setup(const RewardData& rewardData) {
    // Keeps a copy, so a tap does not depend on the caller's list still existing.
    presented = rewardData;
    const engine::IDateCulture* culture = DateCulture(World());
    const auto wonDate = culture ? rewardData.WonDate(*culture) : std::nullopt;
    // A reused tile must not keep the previous reward's date, icon or name: a tap opens this reward.
    if (!wonDate) engine::Log::Warning("The won date of reward " + rewardData.Id() + " is not a date");
    if (wonDateContainer) wonDateContainer->SetText(wonDate ? engine::FormatInvariant(*wonDate) : "");
    if (iconContainer) {
        iconContainer->sprite =
            rewardData.Icon() ? std::make_shared<const engine::Sprite>(*rewardData.Icon()) : nullptr;
    }
    if (nameContainer) nameContainer->SetText(rewardData.Name());
}

}  // namespace app
