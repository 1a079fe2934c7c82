/*
 * Scripts one continuous session of the app, from the version check to the rules, as a list of
 * named stops. An action taps objects by path or calls the mediator directly, so states that would
 * otherwise need a server's answer are simply presented. The actions depend on one another: many
 * close what an earlier stop opened, and the popup numbers in the paths count up over the whole
 * tour. They are meant to run once, in order, on a fresh stage.
 */
#include "tools/screens/ScreenTour.h"

#include <algorithm>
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

// Paths follow the object names in the scene, so a renamed object needs its stops changed too.
void Tap(InterfaceStage& stage, const std::string& path) { stage.Drive({{"cmd", "tap"}, {"path", path}}); }

// A reward's icon as the icon cache would hand it over.
std::optional<engine::Sprite> Icon(InterfaceStage& stage, const std::string& name) {
    auto texture = engine::LoadPng(stage.ContentFolder() + "/sprites/icons/" + name);
    // An icon that cannot be loaded yields no sprite, and the reward is then presented without
    // one.
    if (!texture) return std::nullopt;
    return engine::Sprite::Whole(std::make_shared<const engine::Texture>(std::move(*texture)), "reward");
}

// Closes the message popup left by the stop before and shows a game's instructions.
TourStop InstructionsStop(std::string name, std::string caption, int shownPopup, GameType game) {
    // The action captures by value, since it runs after this call has returned.
    return {std::move(name), std::move(caption), [shownPopup, game](InterfaceStage& s) {
                // Popups below MainUI/Popups carry a running number in their names. The tour's
                // first is 1 (unknown-version), login-error opens 2 and game-info 3; the three
                // stops made here open 4, 5 and 6, so each closes the number before its own.
                Tap(s, "MainUI/Popups/MessagePopup " + std::to_string(shownPopup) + "/Card/Accept");
                s.Mediator().ShowGameInfoPopup(game);
            }};
}

}  // namespace

// Builds the list without touching the stage; that happens when a caller runs the actions. A new
// stop that opens a numbered popup raises the numbers of all later ones, so the paths after it
// have to be adjusted.
std::vector<TourStop> InterfaceTour() {
    return {
        {"loading", "Start: the version is being checked", [](InterfaceStage&) {}},
        {"unknown-version", "The version check failed: the error popup over the retry notice",
         [](InterfaceStage& s) { s.Mediator().PresentError(app::RequestType::Version, 0); }},
        {"invalid-version", "A refused version",
         [](InterfaceStage& s) {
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
             // The form was only just presented; frames run here so that it has settled before the
             // typing starts.
             s.Seconds(SettleSeconds);
             // The text has letters outside ASCII, so the picture also shows whether the font
             // draws them.
             s.Drive({{"cmd", "type"}, {"path", "MainUI/Panels/Login/LoginInput"}, {"text", "gracz.łódź"}});
             s.Drive({{"cmd", "type"}, {"path", "MainUI/Panels/Login/PasswordInput"}, {"text", "zażółć"}});
             s.Drive({{"cmd", "key"}, {"key", "Enter"}});
         }},
        {"login-error", "Wrong credentials",
         [](InterfaceStage& s) { s.Mediator().PresentError(app::RequestType::Login, 401); }},
        {"main-menu", "The main menu",
         [](InterfaceStage& s) {
             // Popup 2 is the one from login-error: the refused version, the missing permissions
             // and the form opened no numbered popup.
             Tap(s, "MainUI/Popups/MessagePopup 2/Card/Accept");
             s.Mediator().PresentSuccessfulLogin();
         }},
        {"game-selection", "Choosing a game by hand",
         [](InterfaceStage& s) { Tap(s, "MainUI/Panels/MainMenu/GamesButton"); }},
        {"camera-view", "The camera view, waiting for a marker",
         [](InterfaceStage& s) {
             Tap(s, "MainUI/Panels/GameSelection/BackButton");
             // The main menu has to be back in place before its ScanButton can take a tap.
             s.Seconds(SettleSeconds);
             // Tracking and the camera view start ahead of the tap that opens the scan screen.
             // This is the one stop marked as lying over the camera, which makes the gallery
             // measure how much of it shows; the settle time is spelled out below because that
             // flag comes after it.
             s.StartCamera();
             Tap(s, "MainUI/Panels/MainMenu/ScanButton");
         },
         SettleSeconds, true},
        {"start-popup", "A marker was found: start the game?",
         [](InterfaceStage& s) { s.Mediator().PresentPlayableGame(GameType::Packages); }},
        {"game-start", "The game-start screen with its countdown",
         [](InterfaceStage& s) {
             // Confirms the start popup of the stop before. That one offered Packages, while the
             // start screen is given Memo, whose instructions the next stop opens.
             Tap(s, "MainUI/FixedPopups/GameStarter/Card/ConfirmButton");
             s.Mediator().PresentStartedGame(GameType::Memo);
             s.Get<app::GamePanel>("MainUI/Panels/GameStart").PresentRemainingSeconds(95, 120);
         }},
        {"game-info", "Memo's instructions", [](InterfaceStage& s) { Tap(s, "MainUI/Panels/GameStart/InfoButton"); }},
        InstructionsStop("game-info-quiz", "The quiz's instructions", 3, GameType::Quiz),
        InstructionsStop("game-info-simon-says", "Powtórka's instructions", 4, GameType::SimonSays),
        InstructionsStop("game-info-packages", "Złap paczkę's instructions", 5, GameType::Packages),
        {"cancel-popup", "Give the game up?",
         [](InterfaceStage& s) {
             // Popup 6 held the packages instructions. The cancel popup opened next takes no
             // number, as the later RewardPopup 7 shows.
             Tap(s, "MainUI/Popups/MessagePopup 6/Card/Accept");
             s.Mediator().ShowCancelGamePopup();
         }},
        {"quiz", "Quiz mid-play, after a wrong answer",
         [](InterfaceStage& s) {
             s.Mediator().HideCancelGamePopup();
             s.Mediator().PresentGameLaunch(GameType::Quiz);
             // The panel change gets its time before the game loads, so the seconds after PlayGame
             // are spent on play.
             s.Seconds(SettleSeconds);
             auto& quiz = s.PlayGame<app::QuizSystem>("Quiz");
             // A question must be up after these seconds, as the next line dereferences it.
             s.Seconds(3);
             const auto& answers = quiz.CurrentQuestion()->Answers();
             const auto wrong =
                 std::find_if(answers.begin(), answers.end(), [](const app::Answer& a) { return !a.IsCorrect(); });
             // Buttons count from 1 and answers from 0: a wrong answer found at index 2 means
             // Answer3. The stop settles for just 0.2 s, 12 frames, so the picture is taken soon
             // after the tap.
             Tap(s, "MainUI/Panels/Quiz/Answer" + std::to_string(wrong - answers.begin() + 1));
         },
         0.2},
        {"memo", "Memo mid-play: a pair found, two cards turned",
         [](InterfaceStage& s) {
             s.Mediator().PresentGameLaunch(GameType::Memo);
             s.Seconds(SettleSeconds);
             // PlayGame first ends the quiz, which the stop before left running.
             auto& memo = s.PlayGame<app::MemoSystem>("Memo");
             s.Seconds(2);
             // The first card's twin, then the first two cards of another pair.
             const auto& board = memo.Cards();
             // Gives the index of the other card with equal data; a card without a match gets its
             // own index back.
             const auto twin = [&](std::size_t card) {
                 for (std::size_t other = 0; other < board.size(); ++other) {
                     if (other != card && board[other]->Data() == board[card]->Data()) return other;
                 }
                 return card;
             };
             for (const std::size_t card : {std::size_t{0}, twin(0)})
                 Tap(s, "Memo/Board/" + board[card]->Object().Name());
             // Gives the found pair time to be dealt with before more cards are turned.
             s.Seconds(1);
             // Finds the first card outside the found pair, then a later one that matches neither
             // it nor that pair. On a board A A B B C C the pair is 0 and 1, second becomes 2, and
             // third skips 3, the twin of 2, and becomes 4. The loops have no upper bound, so the
             // board needs at least three different pairs.
             std::size_t second = 1;
             while (second == twin(0) || twin(second) == 0) ++second;
             Tap(s, "Memo/Board/" + board[second]->Object().Name());
             std::size_t third = second + 1;
             while (third == twin(0) || third == twin(second)) ++third;
             // The settle time is a short 0.3 s, 18 frames, so that the picture is taken while
             // these two cards are still turned.
             Tap(s, "Memo/Board/" + board[third]->Object().Name());
         },
         0.3},
        {"simon-says", "Powtórka mid-play: a button lit while the player watches",
         [](InterfaceStage& s) {
             s.Mediator().PresentGameLaunch(GameType::SimonSays);
             s.Seconds(SettleSeconds);
             // The 3.3 s of settling, 198 frames, pick the moment of the picture; another value
             // may fall between two lit buttons.
             s.PlayGame<app::SimonSaysSystem>("SimonSays");
         },
         3.3},
        {"packages", "Złap paczkę mid-play: packages falling",
         [](InterfaceStage& s) {
             s.Mediator().PresentGameLaunch(GameType::Packages);
             s.Seconds(SettleSeconds);
             // The long settle time of 4 s, 240 frames, lets packages appear and fall before the
             // picture.
             s.PlayGame<app::PackagesSystem>("Packages");
         },
         4},
        {"finished", "The finished game",
         [](InterfaceStage& s) {
             // Packages is still playing here; its scene has to go before the result is shown.
             s.EndGame();
             s.Mediator().PresentGameFinish(app::GameResult(83.4F, 25, GameType::Memo));
         }},
        {"retry-popup", "Sending the result failed",
         [](InterfaceStage& s) { s.Mediator().PresentRetryResultProcessing([] {}); }},
        {"rewards", "The rewards won",
         [](InterfaceStage& s) {
             // Closes the retry popup, which was given an empty function as its action, so nothing
             // is sent.
             Tap(s, "MainUI/FixedPopups/RetryPopup/Card/CancelButton");
             // The next stop taps one of these tiles by its number, so it relies on the list's
             // length.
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
             // The numbering runs on across kinds of popup: 6 was a message popup, this reward
             // popup is 7.
             Tap(s, "MainUI/Popups/RewardPopup 7/Card/Accept");
             s.Mediator().PresentRewards({});
         }},
        {"loading-popup", "Waiting for the server", [](InterfaceStage& s) { s.Mediator().PresentRequestCount(1); }},
        {"session-expired", "The session has expired",
         [](InterfaceStage& s) {
             // The stop before raised the request count to 1 to show the waiting popup; 0 takes it
             // back before the next message.
             s.Mediator().PresentRequestCount(0);
             s.Mediator().PresentSessionExpiration();
         }},
        {"tutorial", "How to play",
         [](InterfaceStage& s) {
             // Presents a login again after the expired session, which brings back the main menu
             // that the last two stops tap on.
             s.Mediator().PresentSuccessfulLogin();
             s.Seconds(SettleSeconds);
             Tap(s, "MainUI/Panels/MainMenu/TutorialButton");
         }},
        {"regulations", "The rules",
         [](InterfaceStage& s) {
             Tap(s, "MainUI/Panels/Tutorial/BackButton");
             // Without these frames the tap would come while the tutorial is still giving way to
             // the menu.
             s.Seconds(SettleSeconds);
             Tap(s, "MainUI/Panels/MainMenu/RegulationsButton");
         }},
    };
}

}  // namespace tools::screens
