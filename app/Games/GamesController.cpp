#include "app/Games/GamesController.h"

#include "app/Games/IPlayabilityDependent.h"
#include "app/NetworkSystem/Data/RequestBuilder.h"
#include "app/ReferencesSystem/ReferencesProvider.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Location.h"

namespace app {

void GamesController::Start() {
    LookUpCollaborators();
    // Must follow the lookup: it subscribes to the games collected there.
    Subscribe();
}

void GamesController::LookUpCollaborators() {
    auto& timerPresenter = ReferencesProvider::GetReferenceInChildren<ITimerPresenter>(presentersParentId,
                                                                                      nullTimerPresenter);
    auto& timeoutPresenter = ReferencesProvider::GetReferenceInChildren<ITimeoutPresenter>(presentersParentId,
                                                                                          nullTimeoutPresenter);
    // Built here because it needs both presenters. Update uses it without a check, so Start has to
    // run first.
    timer.emplace(timerPresenter, timeoutPresenter);
    resultProcessingPresenter = &ReferencesProvider::GetReferenceInChildren<IRetryResultProcessingPresenter>(
        presentersParentId, nullRetryResultProcessingPresenter);
    gamePresenter = &ReferencesProvider::GetReferenceInChildren<IGamePresenter>(presentersParentId, nullGamePresenter);
    requestSender = &ReferencesProvider::GetReferenceInChildren<IRequestSender>(networkParentId, nullRequestSender);
    // The one collaborator here without a default: it may stay null, and ShowCancelGamePopup tests
    // for that.
    cancelGamePresenter = ReferencesProvider::FindReferenceInChildren<ICancelGamePresenter>(presentersParentId);
    for (IGame* game : ReferencesProvider::GetReferencesInChildren<IGame>(servicesParentId)) {
        // Two games of one type are a configuration error; the first one found keeps the type.
        if (!games.emplace(game->Type(), game).second) {
            engine::Log::Warning("A second game of type " + std::to_string(static_cast<int>(game->Type())) +
                                 " in " + servicesParentId + " is ignored; the first one registered plays it.");
        }
    }
}

// Connects the interface and the games to the handlers. Launcher and starter fall back to null
// sources, so those subscriptions need no test; the cancel source has no fallback and is tested.
void GamesController::Subscribe() {
    auto& launcher = ReferencesProvider::GetReferenceInChildren<IGameLauncher>(presentersParentId, nullGameLauncher);
    auto& starter = ReferencesProvider::GetReferenceInChildren<IGameStarter>(presentersParentId, nullGameStarter);
    if (auto* cancelGame = ReferencesProvider::FindReferenceInChildren<ICancelGame>(presentersParentId)) {
        cancelGame->OnGameCanceled().Subscribe(this, &GamesController::CancelGame);
    }
    starter.OnGameStartRequired().Subscribe(this, &GamesController::RequestGameStart);
    launcher.OnGameLaunchRequired().Subscribe(this, &GamesController::TryLaunching);
    launcher.OnGameLaunchCanceled().Subscribe(this, &GamesController::ShowCancelGamePopup);
    for (IPlayabilityDependent* source :
         ReferencesProvider::GetReferencesInChildren<IPlayabilityDependent>(playabilityDependentParentId)) {
        source->OnPlayabilityStatusRequired().Subscribe(this, &GamesController::TryPreparing);
    }
    // Only games kept in the map are heard; an ignored duplicate would finish without a result
    // being sent.
    for (auto& [type, game] : games) game->OnGameFinished().Subscribe(this, &GamesController::ProcessGameFinish);
}

// Unscaled time keeps the countdown running at real speed even if the game time is slowed or
// paused.
void GamesController::Update() { timer->Tick(Time().unscaledDeltaTime); }

// A type without a registered game is reported at once, with no request to the server.
void GamesController::TryPreparing(common::GameType type) {
    if (GameExists(type)) {
        RequestPlayabilityStatus(type);
        return;
    }
    gamePresenter->PresentMissingGame(type);
}

// Latitude first, then longitude, narrowed to float for the payloads. Without a location service
// the pair is 0, 0, which the server receives like any other position.
std::pair<float, float> GamesController::CurrentPosition() const {
    auto* location = World().Services().Get<engine::ILocationService>();
    if (location == nullptr) return {0.0F, 0.0F};
    const engine::LocationReading reading = location->LastReading();
    return {static_cast<float>(reading.latitude), static_cast<float>(reading.longitude)};
}

// Only asks; the presenter hears nothing until the answer reaches ProcessPlayabilityResponse. The
// position is read at the moment of asking, not when the marker was first seen.
void GamesController::RequestPlayabilityStatus(common::GameType type) {
    const auto [latitude, longitude] = CurrentPosition();
    requestSender->SendRequest(RequestBuilder()
                                   .OfType(RequestType::CheckPlayability)
                                   .WithPayload(common::PlayabilityPayload(type, latitude, longitude))
                                   .WithCompletionCallback<common::PlayabilityResponse>(
                                       *this, [this](common::PlayabilityResponse response) {
                                           ProcessPlayabilityResponse(response);
                                       })
                                   .Build());
}

void GamesController::ProcessPlayabilityResponse(const common::PlayabilityResponse& response) {
    // The type the server answered for is the one shown, even if another was asked.
    if (response.CanPlay()) {
        gamePresenter->PresentPlayableGame(response.GameType());
    } else {
        gamePresenter->PresentUnplayableGame(response.GameType());
    }
}

// The position is read again here, so it may differ from the one sent with the playability check.
void GamesController::RequestGameStart(common::GameType type) {
    const auto [latitude, longitude] = CurrentPosition();
    requestSender->SendRequest(RequestBuilder()
                                   .OfType(RequestType::StartGame)
                                   .WithPayload(common::StartGamePayload(type, latitude, longitude))
                                   .WithCompletionCallback<common::StartGameResponse>(
                                       *this, [this](common::StartGameResponse response) {
                                           ProcessStartGameResponse(response);
                                       })
                                   .Build());
}

// The countdown starts with the server's answer, not with the player's request, so the network
// delay doesn't use up any of it.
void GamesController::ProcessStartGameResponse(const common::StartGameResponse& response) {
    gamePresenter->PresentStartedGame(response.GameType());
    // Kept for the result, which is sent much later and names its game by this id. A later start
    // replaces it.
    recentGameId = response.GameId();
    timer->Start();
}

void GamesController::TryLaunching(common::GameType type) {
    // The countdown is not consulted: a launch arriving after the timeout still launches.
    auto found = games.find(type);
    // Returning here leaves the countdown running, since nothing was launched.
    if (found == games.end()) {
        gamePresenter->PresentMissingGame(type);
        return;
    }
    // The launch is presented before the game begins, and the countdown stops last: it limits the
    // wait between start and launch, not the play itself.
    gamePresenter->PresentGameLaunch(type);
    found->second->Launch();
    timer->Stop();
}

// Only opens the question. The countdown goes on until the cancel source confirms and CancelGame
// runs.
void GamesController::ShowCancelGamePopup() {
    if (cancelGamePresenter != nullptr) cancelGamePresenter->ShowCancelGamePopup();
}

void GamesController::CancelGame() {
    // A running mini-game hears the same popup and ends itself; the server is not told.
    timer->Stop();
    gamePresenter->PresentCanceledGame();
}

// The finish is shown first, without waiting for the server to accept the result.
void GamesController::ProcessGameFinish(GameResult result) {
    gamePresenter->PresentGameFinish(result);
    RequestGameResultProcessing(result);
}

void GamesController::RequestGameResultProcessing(const GameResult& result) {
    recentGameResultRequest =
        RequestBuilder()
            .OfType(RequestType::ProcessGameResult)
            .WithPayload(
                common::GameResultPayload(recentGameId.value_or(std::string()), result.PlayTime(), result.Score()))
            .WithErrorCallback(*this, [this](std::int64_t errorCode) { ProcessResultFailure(errorCode); })
            .Build();
    requestSender->SendRequest(*recentGameResultRequest);
}

void GamesController::ProcessResultFailure(std::int64_t errorCode) {
    if (MaySucceedLater(errorCode)) {
        RequestResendingGameResult();
    } else {
        resultProcessingPresenter->PresentRefusedResult(errorCode);
    }
}

bool GamesController::MaySucceedLater(std::int64_t errorCode) {
    // No answer, a time-out, too many requests, a server fault, or an expired
    // session that a new login renews: the identical post may yet be stored.
    // Any other refusal (out of range, past its window, an unknown game, a
    // conflicting result) is final, and so is a post that could not be sent.
    return errorCode == 0 || errorCode == 401 || errorCode == 408 || errorCode == 429 ||
           (errorCode >= 500 && errorCode <= 599);
}

// Nothing is resent on its own: the presenter receives the retry as a callback and decides when to
// call it. Each further failure comes back here, so the number of attempts has no limit.
void GamesController::RequestResendingGameResult() {
    resultProcessingPresenter->PresentRetryResultProcessing([this] { ResendGameResult(); });
}

// Requires a stored request; it is reached through the error callback of one, so a result has been
// built by then.
void GamesController::ResendGameResult() {
    // The stored request, not a rebuilt one: it still carries the retry as its
    // error callback, and the server recognises an identical re-post of a
    // result it already stored, so a retry after a lost answer stores nothing twice.
    requestSender->SendRequest(*recentGameResultRequest);
}

}  // namespace app
