#pragma once
// GamesController: carries one game from the request for it to its result on
// the server.
//
//   OnPlayabilityStatusRequired(type) -> playability request at the device's position
//   canPlay                           -> start popup (else the unplayable message)
//   OnGameStartRequired(type)         -> start-game request; its game ID is kept,
//                                        the launch countdown starts
//   OnGameLaunchRequired(type)        -> the game's screen, IGame::Launch, countdown stopped
//   OnGameFinished(result)            -> finished-game screen, result request
//   result request fails              -> retry popup; a retry resends the stored request unchanged
//   OnGameCanceled                    -> countdown stopped, back to the camera view
//
// Every handler runs whenever its event arrives, whatever came before; the
// controller keeps no guard state. Collaborators are looked up once at start
// (see Start) and the subscriptions last for the controller's life, since
// everything it subscribes to lives in the scenes loaded with it.

#include <map>
#include <optional>
#include <string>

#include "app/Games/EmptyImplementations/NullGameInterfaces.h"
#include "app/Games/ICancelGame.h"
#include "app/Games/ICancelGamePresenter.h"
#include "app/Games/IGame.h"
#include "app/Games/Timer.h"
#include "app/NetworkSystem/Data/Request.h"
#include "app/NetworkSystem/Interfaces/EmptyImplementations/NullNetworkInterfaces.h"
#include "common/WireRecords.h"
#include "engine/core/Component.h"

namespace app {

class GamesController final : public engine::Component {
public:
    bool GameExists(common::GameType type) const { return games.contains(type); }

    // The game ID of the latest start-game response; empty before the first.
    const std::optional<std::string>& RecentGameId() const { return recentGameId; }
    const app::Timer& CountdownTimer() const { return *timer; }

    template <class V>
    void Visit(V& v) {
        v.Field("networkParentId", networkParentId);
        v.Field("servicesParentId", servicesParentId);
        v.Field("presentersParentId", presentersParentId);
        v.Field("playabilityDependentParentId", playabilityDependentParentId);
    }

protected:
    void Start() override;
    void Update() override;

private:
    void LookUpCollaborators();
    void Subscribe();

    void TryPreparing(common::GameType type);
    void RequestPlayabilityStatus(common::GameType type);
    void ProcessPlayabilityResponse(const common::PlayabilityResponse& response);
    void RequestGameStart(common::GameType type);
    void ProcessStartGameResponse(const common::StartGameResponse& response);
    void TryLaunching(common::GameType type);
    void CancelGame();
    void ShowCancelGamePopup();
    void ProcessGameFinish(GameResult result);
    void RequestGameResultProcessing(const GameResult& result);
    void ProcessResultFailure(std::int64_t errorCode);
    static bool MaySucceedLater(std::int64_t errorCode);
    void RequestResendingGameResult();
    void ResendGameResult();

    // The location service's last reading at this moment; (0, 0) without one.
    std::pair<float, float> CurrentPosition() const;

    std::string networkParentId;
    std::string servicesParentId;
    std::string presentersParentId;
    std::string playabilityDependentParentId;

    NullTimerPresenter nullTimerPresenter;
    NullTimeoutPresenter nullTimeoutPresenter;
    NullRetryResultProcessingPresenter nullRetryResultProcessingPresenter;
    NullGamePresenter nullGamePresenter;
    NullRequestSender nullRequestSender;
    NullGameLauncher nullGameLauncher;
    NullGameStarter nullGameStarter;

    std::optional<app::Timer> timer;
    std::optional<std::string> recentGameId;
    IRequestSender* requestSender = &nullRequestSender;
    IGamePresenter* gamePresenter = &nullGamePresenter;
    std::optional<Request> recentGameResultRequest;
    ICancelGamePresenter* cancelGamePresenter = nullptr;
    IRetryResultProcessingPresenter* resultProcessingPresenter = &nullRetryResultProcessingPresenter;
    std::map<common::GameType, IGame*> games;
};

}  // namespace app
