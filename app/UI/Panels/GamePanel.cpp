#include "app/UI/Panels/GamePanel.h"

#include "app/Games/IGameInfoPresenter.h"
#include "app/ReferencesSystem/ReferencesProvider.h"
#include "app/UI/Elements/Cultures.h"
#include "app/UI/Utils/UIUtils.h"

namespace app {

void GamePanel::Start() {
    if (backButton) backButton->AddListener(*this, [this] { gameLaunchCanceled.Raise(); });
    // Captures this rather than the type: a copy taken here would stay at the value held when the
    // panel started.
    if (gameStartButton) gameStartButton->AddListener(*this, [this] { gameLaunchRequired.Raise(presentedGameType); });
    if (infoButton) infoButton->AddListener(this, &GamePanel::ShowInfo);
}

void GamePanel::ShowInfo() {
    // Looked up on each click with no default: the presenters group holds the
    // mediator for as long as the interface is loaded.
    if (auto* presenter = ReferencesProvider::FindReferenceInChildren<IGameInfoPresenter>(presentersParentId)) {
        presenter->ShowGameInfoPopup(presentedGameType);
    }
}

void GamePanel::Setup(common::GameType gameType, std::shared_ptr<const engine::Sprite> icon) {
    if (titleContainer) titleContainer->sprite = std::move(icon);
    presentedGameType = gameType;
}

void GamePanel::PresentRemainingSeconds(float secondsLeft, float secondThreshold) {
    // Truncation toward zero: the last second shows 0, never 1; the ring
    // moves with the exact time.
    const auto wholeSeconds = static_cast<float>(static_cast<std::int32_t>(secondsLeft));
    if (timerText) timerText->SetText(UIUtils::FormatTimeToMinutesAndSeconds(wholeSeconds, NumberCulture(World())));
    if (timerImage) timerImage->SetFillAmount(UIUtils::AnimateFillAmount(secondThreshold, secondsLeft));
}

}  // namespace app
