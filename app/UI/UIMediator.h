#pragma once
// UIMediator: the one component through which every other subsystem asks the
// interface to show something. Each call is at most two steps: the set-up of
// a screen or popup, then a panel switch (PanelsController) or a new message
// popup (PopupCreator). Which panel a game or a failed request leads to is
// the transitions configuration's; every text comes from the message
// configurations or the shared game texts. Its one state is whether a
// launched game is shown: a flow that switches to a panel of its own (the
// login, the permissions notice, an expired session, a failed request's
// panel, the version screens, the rewards) first ends that game as the
// cancel popup does, so no game runs on behind another screen.
//
// It sits on the object of the PanelsController and the PopupCreator, in the
// presenters reference group ("MAIN_UI").

#include <memory>
#include <optional>
#include "engine/core/Ref.h"

#include "app/Core/IPermissionsPresenter.h"
#include "app/Games/ICancelGamePresenter.h"
#include "app/Games/IGameInfoPresenter.h"
#include "app/Games/IGamePresenter.h"
#include "app/Games/IRetryResultProcessingPresenter.h"
#include "app/Games/ITimeoutPresenter.h"
#include "app/NetworkSystem/Interfaces/IRequestsPresenter.h"
#include "app/NetworkSystem/Interfaces/ISessionPresenter.h"
#include "app/ResponsingSystem/IErrorPresenter.h"
#include "app/Rewards/IRewardsPresenter.h"
#include "app/SessionSystem/ILoginPresenter.h"
#include "app/UI/Data/ErrorMessagesConfiguration.h"
#include "app/UI/Data/GameMessagesConfiguration.h"
#include "app/UI/Data/GamesIcons.h"
#include "app/ValidationSystem/IInvalidVersionPresenter.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace app {

class GameCancelPopup;
class GameFinishedPanel;
class GamePanel;
class GameStarterPopup;
class PanelsController;
class PermissionsPanel;
class PopupCreator;
class RetryResultProcessingPopup;
class RewardsPanel;
class SessionExpirationPanel;
class UIPopup;

class UIMediator final : public engine::Component,
                         public IGamePresenter,
                         public ILoginPresenter,
                         public IPermissionsPresenter,
                         public IErrorPresenter,
                         public ISessionPresenter,
                         public IRewardsPresenter,
                         public IGameInfoPresenter,
                         public IRequestsPresenter,
                         public ITimeoutPresenter,
                         public ICancelGamePresenter,
                         public IInvalidVersionPresenter,
                         public IRetryResultProcessingPresenter {
public:
    void PresentGameLaunch(common::GameType gameType) override;
    void PresentGameFinish(GameResult gameResult) override;
    void PresentMissingGame(common::GameType gameType) override;
    void PresentUnplayableGame(common::GameType gameType) override;
    void PresentPlayableGame(common::GameType gameType) override;
    void PresentStartedGame(common::GameType gameType) override;
    void PresentCanceledGame() override;
    void PresentLoginForm() override;
    void PresentSuccessfulLogin() override;
    void PresentLackingPermissions(PermissionType permissionType) override;
    void PresentError(RequestType requestType, std::int64_t errorCode) override;
    void SetupSessionExpiration(SessionAcceptCallback acceptCallback) override;
    void PresentSessionExpiration() override;
    void PresentRewards(const std::vector<RewardData>& rewardsData) override;
    void ShowGameInfoPopup(common::GameType gameType) override;
    void PresentRequestCount(int requestCount) override;
    void PresentTimeout() override;
    void ShowCancelGamePopup() override;
    void HideCancelGamePopup() override;
    void PresentInvalidVersion() override;
    void PresentUnknownVersion() override;
    void PresentRetryResultProcessing(std::function<void()> processingCallback) override;
    void PresentRefusedResult(std::int64_t errorCode) override;

    template <class V>
    void Visit(V& v) {
        v.Field("gamesIcons", gamesIcons);
        v.Field("gameMessagesConfiguration", gameMessagesConfiguration);
        v.Field("errorMessagesConfiguration", errorMessagesConfiguration);
        // Scenes saved before the popup was renamed hold it under its older
        // key; it is read, never written, and the new key wins when both are there.
        if constexpr (std::is_same_v<V, engine::RecordReader>) v.Field("confirmationPopup", gameStarterPopup);
        v.Field("gameStarterPopup", gameStarterPopup);
        v.Field("gameCancelPopup", gameCancelPopup);
        v.Field("loadingPopup", loadingPopup);
        v.Field("gamePanel", gamePanel);
        v.Field("rewardsPanel", rewardsPanel);
        v.Field("gameFinishedPanel", gameFinishedPanel);
        v.Field("permissionsPanel", permissionsPanel);
        v.Field("sessionExpirationPanel", sessionExpirationPanel);
        v.Field("retryResultProcessingPopup", retryResultProcessingPopup);
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void CreateMessagePopup(std::string_view title, std::string_view message);
    void LeaveGame();

    std::shared_ptr<const GamesIcons> gamesIcons;
    std::shared_ptr<const GameMessagesConfiguration> gameMessagesConfiguration;
    std::shared_ptr<const ErrorMessagesConfiguration> errorMessagesConfiguration;
    engine::Ref<GameStarterPopup> gameStarterPopup;
    engine::Ref<GameCancelPopup> gameCancelPopup;
    engine::Ref<UIPopup> loadingPopup;
    engine::Ref<GamePanel> gamePanel;
    engine::Ref<RewardsPanel> rewardsPanel;
    engine::Ref<GameFinishedPanel> gameFinishedPanel;
    engine::Ref<PermissionsPanel> permissionsPanel;
    engine::Ref<SessionExpirationPanel> sessionExpirationPanel;
    engine::Ref<RetryResultProcessingPopup> retryResultProcessingPopup;
    PopupCreator* popupCreator = nullptr;
    PanelsController* panelsController = nullptr;
    engine::SubscriptionId rewardTileSubscription = 0;
    // Whether a launched game is on screen, or was left for another flow's
    // panel before its end was told (its ending's beat still running).
    enum class GameScreen { None, Shown, Left };
    GameScreen gameScreen = GameScreen::None;
    // A playable game that came while the start popup was showing another one.
    std::optional<common::GameType> waitingGame;
};

}  // namespace app
