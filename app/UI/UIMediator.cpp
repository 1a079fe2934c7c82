/*
 * Turns presenter calls into work on the scene's panels and popups. Start finds the panels
 * controller and the popup creator on its own object; the other targets are designer fields, and
 * an unset one is skipped. Two pieces of state steer the flow: gameScreen follows a game from
 * launch to finish, and waitingGame holds one offer until the start popup is declined or a start
 * is confirmed.
 */
#include "app/UI/UIMediator.h"

#include <string>

#include "app/Games/GameTexts.h"
#include "app/UI/Panels/GameFinishedPanel.h"
#include "app/UI/Panels/GamePanel.h"
#include "app/UI/Panels/PanelsController.h"
#include "app/UI/Panels/PermissionsPanel.h"
#include "app/UI/Panels/RewardTile.h"
#include "app/UI/Panels/RewardsPanel.h"
#include "app/UI/Panels/SessionExpirationPanel.h"
#include "app/UI/Popups/GameCancelPopup.h"
#include "app/UI/Popups/GameStarterPopup.h"
#include "app/UI/Popups/PopupCreator.h"
#include "app/UI/Popups/RetryResultProcessingPopup.h"
#include "engine/core/SceneObject.h"

namespace app {
namespace {

struct GameInstruction {
    std::string_view title;
    std::string_view message;
};

// A game without texts gives two empty views, so ShowGameInfoPopup still opens a popup, with an
// empty title and message.
GameInstruction InstructionOf(common::GameType gameType) {
    const GameTexts* texts = TextsOf(gameType);
    return texts != nullptr ? GameInstruction{texts->instructionTitle, texts->instruction} : GameInstruction{};
}

}  // namespace

void UIMediator::Start() {
    panelsController = Object().GetComponent<PanelsController>();
    popupCreator = Object().GetComponent<PopupCreator>();
    if (popupCreator) {
        // The event belongs to the RewardTile class and not to one tile, so a single subscription
        // covers all tiles; its id is kept for OnDestroy.
        rewardTileSubscription = RewardTile::OnPresentationRequired().Subscribe(
            *this, [creator = popupCreator](const RewardData& reward) { creator->CreatePopup(reward); });
    }
    if (gameStarterPopup) {
        // With game A on the popup and B waiting, declining A hides the popup and then runs this,
        // which offers B. The slot is emptied first, so declining B does not offer it again.
        gameStarterPopup->OnDenied().Subscribe(*this, [this] {
            if (!waitingGame) return;
            const common::GameType next = *waitingGame;
            waitingGame.reset();
            PresentPlayableGame(next);
        });
        // Once a start is confirmed, the waiting offer is dropped, or a later denial would bring
        // it up.
        gameStarterPopup->OnGameStartRequired().Subscribe(*this, [this](common::GameType) { waitingGame.reset(); });
    }
}

void UIMediator::OnDestroy() {
    // Zero means Start found no popup creator and never subscribed.
    if (rewardTileSubscription != 0) RewardTile::OnPresentationRequired().Unsubscribe(rewardTileSubscription);
}

// The title comes first here but second in PopupCreator::CreatePopup. Both are string views, so
// the compiler does not catch a swap.
void UIMediator::CreateMessagePopup(std::string_view title, std::string_view message) {
    if (popupCreator) popupCreator->CreatePopup(message, title);
}

// From here until PresentGameFinish, a flow that calls LeaveGame ends this game.
void UIMediator::PresentGameLaunch(common::GameType gameType) {
    gameScreen = GameScreen::Shown;
    if (panelsController) panelsController->TogglePanel(gameType);
}

void UIMediator::LeaveGame() {
    // Ended as the cancel popup ends it, result and unloaded scene included,
    // before the caller's own panel is toggled: that toggle is the last word.
    if (gameScreen != GameScreen::Shown) return;
    // Set before CancelGame, because the listeners of its event may reach PresentGameFinish before
    // it returns; that must already see Left, or it would switch to the finished panel. It also
    // makes a second LeaveGame do nothing.
    gameScreen = GameScreen::Left;
    if (gameCancelPopup) gameCancelPopup->CancelGame();
}

void UIMediator::PresentGameFinish(GameResult gameResult) {
    // A game left for another flow's panel during its ending's beat leaves that panel shown.
    const bool left = gameScreen == GameScreen::Left;
    // Reset on both paths, ready for the next launch. Launch, PresentRewards, finish gives Shown,
    // Left, None, and the rewards panel stays; without PresentRewards it gives Shown, None and the
    // finished panel appears.
    gameScreen = GameScreen::None;
    if (gameFinishedPanel) gameFinishedPanel->Setup(gameResult);
    if (panelsController && !left) panelsController->TogglePanel(PanelType::FinishedGamePanel);
}

void UIMediator::PresentMissingGame(common::GameType) {
    if (gameMessagesConfiguration) {
        CreateMessagePopup(gameMessagesConfiguration->MissingGameTitle(), gameMessagesConfiguration->MissingGameMessage());
    }
}

void UIMediator::PresentUnplayableGame(common::GameType) {
    if (gameMessagesConfiguration) {
        CreateMessagePopup(gameMessagesConfiguration->UnplayableGameTitle(),
                           gameMessagesConfiguration->UnplayableGameMessage());
    }
}

void UIMediator::PresentPlayableGame(common::GameType gameType) {
    if (gameStarterPopup == nullptr) return;
    // A confirm starts the game the player read: another marker coming into
    // view meanwhile is offered once this popup is declined.
    if (gameStarterPopup->Shown()) {
        // There is one slot, so a third game replaces the second. The game already on the popup is
        // ignored and leaves the slot as it was.
        if (gameType != gameStarterPopup->PresentedGameType()) waitingGame = gameType;
        return;
    }
    gameStarterPopup->Setup(gameType);
    gameStarterPopup->Enable();
}

// Disable hides the popup without raising OnDenied, so clearing the waiting game here does not
// first offer it.
void UIMediator::PresentStartedGame(common::GameType gameType) {
    // An offer that came while the confirmed start was on its way (its marker
    // seen again meanwhile) would stand over the game's screen: it is stale.
    if (gameStarterPopup) gameStarterPopup->Disable();
    waitingGame.reset();
    if (gamePanel) gamePanel->Setup(gameType, gamesIcons ? gamesIcons->BigIconByType(gameType) : nullptr);
    if (panelsController) panelsController->TogglePanel(PanelType::GameStart);
}

// Leaves gameScreen alone: a running game is closed by PresentGameFinish, which still has to tell
// Shown from Left.
void UIMediator::PresentCanceledGame() {
    // Confirmed on the game-start screen, no game runs that would hide the
    // answered question; during a game this only comes first.
    if (gameCancelPopup) gameCancelPopup->Disable();
    if (panelsController) panelsController->TogglePanel(PanelType::ArPanel);
}

void UIMediator::PresentLoginForm() {
    LeaveGame();
    if (panelsController) panelsController->TogglePanel(PanelType::Login);
}

void UIMediator::PresentSuccessfulLogin() {
    LeaveGame();
    if (panelsController) panelsController->TogglePanel(PanelType::MainMenu);
}

void UIMediator::PresentLackingPermissions(PermissionType permissionType) {
    LeaveGame();
    if (permissionsPanel) permissionsPanel->Setup(permissionType);
    if (panelsController) panelsController->TogglePanel(PanelType::LackingPermissions);
}

void UIMediator::PresentError(RequestType requestType, std::int64_t errorCode) {
    // A failed result post is told by the games controller instead: offered
    // again, or its refusal shown.
    if (requestType == RequestType::ProcessGameResult) return;
    if (errorMessagesConfiguration) {
        CreateMessagePopup(errorMessagesConfiguration->ErrorTitle(),
                           errorMessagesConfiguration->GetErrorMessage(requestType, errorCode));
    }
    if (panelsController == nullptr) return;
    // The game is ended only when this request type leads to another panel. Otherwise the message
    // popup appears and the game carries on.
    if (panelsController->Transitions().CanMakeTransition(requestType)) LeaveGame();
    panelsController->TogglePanel(requestType);
}

void UIMediator::SetupSessionExpiration(SessionAcceptCallback acceptCallback) {
    // The panel keeps the callback, so this can be called well before PresentSessionExpiration,
    // which passes none.
    if (sessionExpirationPanel) sessionExpirationPanel->Setup(std::move(acceptCallback));
}

void UIMediator::PresentSessionExpiration() {
    LeaveGame();
    if (panelsController) panelsController->TogglePanel(PanelType::SessionExpired);
}

void UIMediator::PresentRewards(const std::vector<RewardData>& rewardsData) {
    LeaveGame();
    // Filled before the switch, so the panel does not fade in with the previous list.
    if (rewardsPanel) rewardsPanel->Setup(rewardsData);
    if (panelsController) panelsController->TogglePanel(PanelType::Rewards);
}

void UIMediator::ShowGameInfoPopup(common::GameType gameType) {
    const GameInstruction instruction = InstructionOf(gameType);
    CreateMessagePopup(instruction.title, instruction.message);
}

void UIMediator::PresentRequestCount(int requestCount) {
    if (loadingPopup == nullptr) return;
    // Only zero hides the popup: counts of 1, 2, 1, 0 enable it three times, then disable it once.
    if (requestCount != 0) {
        loadingPopup->Enable();
    } else {
        loadingPopup->Disable();
    }
}

void UIMediator::PresentTimeout() {
    if (gameMessagesConfiguration) {
        CreateMessagePopup(gameMessagesConfiguration->TimeoutTitle(), gameMessagesConfiguration->TimeoutMessage());
    }
    if (panelsController) panelsController->TogglePanel(PanelType::MainMenu);
}

void UIMediator::ShowCancelGamePopup() {
    if (gameCancelPopup) gameCancelPopup->Enable();
}

// Only hides the question; no cancel event is raised, so the game goes on.
void UIMediator::HideCancelGamePopup() {
    if (gameCancelPopup) gameCancelPopup->Disable();
}

void UIMediator::PresentInvalidVersion() {
    LeaveGame();
    if (panelsController) panelsController->TogglePanel(PanelType::InvalidVersion);
}

void UIMediator::PresentUnknownVersion() {
    LeaveGame();
    if (panelsController) panelsController->TogglePanel(PanelType::UnknownVersion);
}

// Covers the request type that PresentError passes over, with text from the same configuration. No
// panel is switched, so the current screen stays under the message.
void UIMediator::PresentRefusedResult(std::int64_t errorCode) {
    if (errorMessagesConfiguration) {
        CreateMessagePopup(errorMessagesConfiguration->ErrorTitle(),
                           errorMessagesConfiguration->GetErrorMessage(RequestType::ProcessGameResult, errorCode));
    }
}

void UIMediator::PresentRetryResultProcessing(std::function<void()> processingCallback) {
    if (retryResultProcessingPopup == nullptr) return;
    // Stored before the popup is shown, so a tap on retry cannot run the callback of an earlier
    // result.
    retryResultProcessingPopup->Setup(std::move(processingCallback));
    retryResultProcessingPopup->Enable();
}

}  // namespace app
