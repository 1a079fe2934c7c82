/*
 * Lists the stops of the tour as functions that put the interface into one state after another,
 * through mediator calls, taps and typed text. All stops share one stage, and many begin by
 * closing the popup or leaving the panel of the stop before, so they work only in this order. The
 * caller lets the stage settle after each stop and then takes the picture; a stop waits by itself
 * only where it must act again after a change of panel.
 */
#include "tools/screens/ScreenTour.h"

#include <optional>

#include "app/Core/PermissionType.h"
#include "app/Games/GameResult.h"
#include "app/Rewards/RewardData.h"
#include "app/UI/Panels/GamePanel.h"
#include "app/UI/Panels/InGamePanels.h"
#include "app/UI/Panels/QuizPanel.h"
#include "engine/image/Png.h"

namespace tools::screens {
namespace {

using common::GameType;

// The command's answer is dropped, so a tap that finds nothing does not stop the tour. When an
// object in the scene is renamed or moved, the paths in this file have to follow.
void Tap(InterfaceStage& stage, const std::string& path) { stage.Drive({{"cmd", "tap"}, {"path", path}}); }

// A reward's icon as the icon cache would hand it over.
std::optional<engine::Sprite> Icon(InterfaceStage& stage, const std::string& name) {
    // An icon that cannot be loaded gives an empty optional, and the reward is then built without
    // a picture.
    auto texture = engine::LoadPng(stage.ContentFolder() + "/sprites/icons/" + name);
    if (!texture) return std::nullopt;
    return engine::Sprite::Whole(std::make_shared<const engine::Texture>(std::move(*texture)), "reward");
}

}  // namespace

// The number in a popup's path runs on through the whole tour: MessagePopup 1 is the version
// error, 2 the login error, 3 the game's instructions, and RewardPopup 4 the reward. A new stop
// that opens such a popup shifts the numbers in the taps after it.
std::vector<TourStop> InterfaceTour() {
    return {
        {"loading", "Start: the version is being checked", [](InterfaceStage&) {}},
        {"unknown-version", "The version check failed: the error popup over the retry notice",
         [](InterfaceStage& s) { s.Mediator().PresentError(app::RequestType::Version, 0); }},
        {"invalid-version", "A refused version",
         [](InterfaceStage& s) {
             // Closes the error popup that the previous stop left open, which would otherwise be
             // in this picture too.
             Tap(s, "MainUI/Popups/MessagePopup 1/Card/Accept");
             s.Mediator().PresentInvalidVersion();
         }},
        {"permissions", "Camera and location are missing",
         [](InterfaceStage& s) {
             s.Mediator().PresentLackingPermissions(app::PermissionType::Camera | app::PermissionType::Location);
         }},
        {"login", "The login form, the password hidden",
         [](InterfaceStage& s) {
             s.Mediator().PresentLoginForm();
             // The caller's wait comes only after the stop returns, so the login form needs its
             // own time to fade in before text is typed into it.
             s.Seconds(SettleSeconds);
             s.Drive({{"cmd", "type"}, {"path", "MainUI/Panels/Login/LoginInput"}, {"text", "gracz.łódź"}});
             s.Drive({{"cmd", "type"}, {"path", "MainUI/Panels/Login/PasswordInput"}, {"text", "zażółć"}});
             s.Drive({{"cmd", "key"}, {"key", "Enter"}});
         }},
        {"login-error", "Wrong credentials", [](InterfaceStage& s) { s.Mediator().PresentError(app::RequestType::Login, 401); }},
        {"main-menu", "The main menu",
         [](InterfaceStage& s) {
             Tap(s, "MainUI/Popups/MessagePopup 2/Card/Accept");
             s.Mediator().PresentSuccessfulLogin();
         }},
        {"game-selection", "Choosing a game by hand", [](InterfaceStage& s) { Tap(s, "MainUI/Panels/MainMenu/GamesButton"); }},
        {"camera-view", "The camera view, waiting for a marker",
         [](InterfaceStage& s) {
             Tap(s, "MainUI/Panels/GameSelection/BackButton");
             // Lets the change back to the main menu end before its scan button is tapped.
             s.Seconds(SettleSeconds);
             Tap(s, "MainUI/Panels/MainMenu/ScanButton");
         }},
        {"start-popup", "A marker was found: start the game?",
         [](InterfaceStage& s) { s.Mediator().PresentPlayableGame(GameType::Packages); }},
        {"game-start", "The game-start screen with its countdown",
         [](InterfaceStage& s) {
             Tap(s, "MainUI/FixedPopups/GameStarter/Card/ConfirmButton");
             // The mediator is told the outcome directly, so the game started here can be Memo
             // although the popup before it offered Packages.
             s.Mediator().PresentStartedGame(GameType::Memo);
             s.Get<app::GamePanel>("MainUI/Panels/GameStart").PresentRemainingSeconds(95, 120);
         }},
        {"game-info", "The game's instructions", [](InterfaceStage& s) { Tap(s, "MainUI/Panels/GameStart/InfoButton"); }},
        {"cancel-popup", "Give the game up?",
         [](InterfaceStage& s) {
             Tap(s, "MainUI/Popups/MessagePopup 3/Card/Accept");
             s.Mediator().ShowCancelGamePopup();
         }},
        {"quiz", "Quiz after a wrong answer",
         [](InterfaceStage& s) {
             s.Mediator().HideCancelGamePopup();
             s.Mediator().PresentGameLaunch(GameType::Quiz);
             // Get throws when the path or the component is missing, so unlike a tap, a wrong path
             // here ends the tour.
             auto& quiz = s.Get<app::QuizPanel>("MainUI/Panels/Quiz");
             quiz.Initialize();
             quiz.UpdatePoints(3);
             quiz.UpdateQuestion("Które miasto leży nad Wisłą?");
             // The flags match the answers by position: only the second, Kraków, is right. The tap
             // on Answer3 below therefore picks Łódź and shows the wrong-answer state.
             quiz.UpdateAnswers({"Poznań", "Kraków", "Łódź"}, {false, true, false});
             quiz.UpdateTimer(124.5F, 17.2F);
             s.Seconds(SettleSeconds);
             Tap(s, "MainUI/Panels/Quiz/Answer3");
         }},
        {"memo", "Memo's clock and score",
         [](InterfaceStage& s) {
             s.Mediator().PresentGameLaunch(GameType::Memo);
             auto& memo = s.Get<app::MemoPanel>("MainUI/Panels/Memo");
             memo.UpdateTimer(120);
             memo.UpdateScore(30);
         }},
        {"simon-says", "Powtórka: the player repeats",
         [](InterfaceStage& s) {
             s.Mediator().PresentGameLaunch(GameType::SimonSays);
             auto& simon = s.Get<app::SimonSaysPanel>("MainUI/Panels/SimonSays");
             simon.UpdateTimer(61);
             simon.UpdatePoints(7);
             simon.UpdateInstruction("Powtarzaj");
         }},
        {"packages", "Złap paczkę with one life lost",
         [](InterfaceStage& s) {
             s.Mediator().PresentGameLaunch(GameType::Packages);
             auto& packages = s.Get<app::PackagesPanel>("MainUI/Panels/Packages");
             packages.UpdateTimer(150);
             packages.UpdatePoints(12);
             packages.UpdateLife(2);
         }},
        {"finished", "The finished game",
         [](InterfaceStage& s) { s.Mediator().PresentGameFinish(app::GameResult(83.4F, 25, GameType::Memo)); }},
        {"retry-popup", "Sending the result failed", [](InterfaceStage& s) { s.Mediator().PresentRetryResultProcessing([] {}); }},
        {"rewards", "The rewards won",
         [](InterfaceStage& s) {
             Tap(s, "MainUI/FixedPopups/RetryPopup/Card/CancelButton");
             std::vector<app::RewardData> rewards;
             rewards.emplace_back("a3f0c1d2-7e4b-4c1a", "Kubek z logo", Icon(s, "quiz.png"),
                                  "2026-06-15T14:05:09");
             rewards.emplace_back("b7e14c1a-9f10-2b6c", "Bilet do muzeum", Icon(s, "memo.png"),
                                  "2026-06-21T10:30:00");
             rewards.emplace_back("c9f102b6-c8d9-e0f1", "Zniżka 20% na pierogi",
                                  Icon(s, "package.png"), "2026-07-02T18:45:12");
             s.Mediator().PresentRewards(rewards);
         }},
        {"reward-popup", "A reward's QR code",
         [](InterfaceStage& s) { Tap(s, "MainUI/Panels/Rewards/List/Viewport/Content/Tile 2"); }},
        {"rewards-empty", "No rewards yet",
         [](InterfaceStage& s) {
             Tap(s, "MainUI/Popups/RewardPopup 4/Card/Accept");
             s.Mediator().PresentRewards({});
         }},
        {"loading-popup", "Waiting for the server", [](InterfaceStage& s) { s.Mediator().PresentRequestCount(1); }},
        {"session-expired", "The session has expired",
         [](InterfaceStage& s) {
             // Takes back the one pending request of the previous stop, so that the waiting popup
             // does not cover this one.
             s.Mediator().PresentRequestCount(0);
             s.Mediator().PresentSessionExpiration();
         }},
        {"tutorial", "How to play", [](InterfaceStage& s) {
             // Presenting a login again leads from the expired session back to the main menu,
             // where the tutorial button is.
             s.Mediator().PresentSuccessfulLogin();
             s.Seconds(SettleSeconds);
             Tap(s, "MainUI/Panels/MainMenu/TutorialButton");
         }},
        {"regulations", "The rules", [](InterfaceStage& s) {
             Tap(s, "MainUI/Panels/Tutorial/BackButton");
             // The regulations button belongs to the main menu, so the way back from the tutorial
             // has to finish first.
             s.Seconds(SettleSeconds);
             Tap(s, "MainUI/Panels/MainMenu/RegulationsButton");
         }},
    };
}

}  // namespace tools::screens
