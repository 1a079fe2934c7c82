#pragma once
// GamePanel: the start screen of a started game — its big icon, the launch
// countdown, START, the game's instructions and a way back.
//
//   Setup(gameType, icon)           the game on show
//   PresentRemainingSeconds(s, n)   "m:ss" and the bar at s / n
//   OnGameLaunchRequired(gameType)  START
//   OnGameLaunchCanceled()          the back button

#include "engine/core/Ref.h"
#include <memory>
#include <string>

#include "app/Games/IGameLauncher.h"
#include "app/Games/ITimerPresenter.h"
#include "app/UI/Panels/UIPanel.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace app {

class GamePanel final : public UIPanel, public IGameLauncher, public ITimerPresenter {
public:
    void Setup(common::GameType gameType, std::shared_ptr<const engine::Sprite> icon);
    void PresentRemainingSeconds(float secondsLeft, float secondThreshold) override;
    engine::Event<>& OnGameLaunchCanceled() override { return gameLaunchCanceled; }
    engine::Event<common::GameType>& OnGameLaunchRequired() override { return gameLaunchRequired; }
    common::GameType PresentedGameType() const { return presentedGameType; }

    template <class V>
    void Visit(V& v) {
        UIPanel::Visit(v);
        v.Field("titleContainer", titleContainer);
        v.Field("gameStartButton", gameStartButton);
        v.Field("infoButton", infoButton);
        v.Field("timerImage", timerImage);
        v.Field("timerText", timerText);
        v.Field("backButton", backButton);
        v.Field("presentersParentId", presentersParentId);
    }

protected:
    void Start() override;

private:
    void ShowInfo();

    engine::Ref<engine::Image> titleContainer;
    engine::Ref<engine::Button> gameStartButton;
    engine::Ref<engine::Button> infoButton;
    engine::Ref<engine::Image> timerImage;
    engine::Ref<engine::TextLabel> timerText;
    engine::Ref<engine::Button> backButton;
    std::string presentersParentId;
    common::GameType presentedGameType = common::GameType::SimonSays;
    engine::Event<> gameLaunchCanceled;
    engine::Event<common::GameType> gameLaunchRequired;
};

}  // namespace app
