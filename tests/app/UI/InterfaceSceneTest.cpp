/*
 * Loads the shipped interface scene into a test world and checks what a player would see after
 * each call that the app's flows make on its mediator. Calls go in through the mediator or a
 * panel, taps and typing go through the scene's own buttons and fields, and results are read back
 * from labels, images and the current panel. Time is stepped by hand: panel switches are given 0.7
 * seconds before the current panel is read, and closed popups need a step before they are gone.
 * Other tests hold the configured texts against the labels that must show them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <type_traits>
#include <vector>

#include "app/Core/PermissionType.h"
#include "app/Games/GameResult.h"
#include "app/Packages/IPackagesPresenter.h"
#include "app/ReferencesSystem/ReferencesProvider.h"
#include "app/SimonSays/ISimonSaysPresenter.h"
#include "app/UI/ButtonWrappers/PanelToggleButtonWrapper.h"
#include "app/UI/Elements/HyperlinksWrapper.h"
#include "app/UI/Panels/GamePanel.h"
#include "app/UI/Panels/InGamePanels.h"
#include "app/UI/Panels/LoginPanel.h"
#include "app/UI/Panels/PanelsController.h"
#include "app/UI/Panels/QuizPanel.h"
#include "app/UI/Panels/RewardsPanel.h"
#include "app/UI/Popups/GameCancelPopup.h"
#include "app/UI/Popups/GameStarterPopup.h"
#include "app/UI/Popups/PopupCreator.h"
#include "app/UI/UIMediator.h"
#include "engine/device/DateCulture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextScroller.h"
#include "fixtures/QrDecoding.h"
#include "tests/app/UI/UiTestWorld.h"

namespace app {
namespace {

using common::GameType;

// The shipped interface scene, driven through its mediator and its screens'
// buttons.
struct InterfaceScene : ::testing::Test {
    test::UiTestWorld ui;
    // A fixed culture keeps the date texts the same on every machine; the reward tiles below
    // expect month before day.
    engine::IcuDateCulture dates{"en_US"};
    UIMediator* mediator = nullptr;

    // The date culture goes in before the scene is loaded, so the scene's components can find it
    // from their first step. The mediator is looked up last, once the loaded scene has been
    // stepped.
    void SetUp() override {
        ui.world.Services().Set<engine::IDateCulture>(dates);
        auto loaded = ui.scenes->LoadSceneAsync("Interface");
        ASSERT_TRUE(loaded->succeeded) << loaded->error;
        ui.Step();
        mediator = &ui.Get<UIMediator>("MainUI");
    }

    PanelType Current() {
        auto* panel = ui.Get<PanelsController>("MainUI").CurrentPanel();
        // With no panel open this gives -1, which equals none of the real types, as they run from
        // 0 to 17. A comparison then fails cleanly instead of reading through a null pointer.
        return panel ? panel->Type() : static_cast<PanelType>(-1);
    }
    // Every message popup made so far, oldest first, with its title and text.
    std::vector<std::pair<std::string, std::string>> Messages() {
        std::vector<std::pair<std::string, std::string>> shown;
        // Reads the popups from the scene tree, where creation order is child order. One that has
        // been accepted leaves the tree on a later step and is then no longer listed.
        for (const auto& popup : ui.world.FindScene("Interface")->Find("MainUI/Popups")->Children()) {
            auto* card = popup->Child("Card");
            shown.emplace_back(card->Child("Title")->GetComponent<engine::TextLabel>()->PlainText(),
                               card->Child("Text")->GetComponent<engine::TextLabel>()->PlainText());
        }
        return shown;
    }
    std::string Text(const std::string& path) { return ui.Get<engine::TextLabel>(path).PlainText(); }
    // Asks the same driver that does the tapping, so the answer is about what shows on screen
    // rather than about one object's own active flag.
    bool Visible(const std::string& path) { return ui.Drive({{"cmd", "state"}, {"path", path}})["visible"] == true; }
};

// Whether a label's text, as laid out now, can all be read: inside its
// rectangle at 32 units or more, or scrollable there.
::testing::AssertionResult Readable(engine::TextLabel& label, const engine::IFont& font) {
    // The label is laid out here against its current rectangle, so the verdict does not rest on an
    // earlier layout of another text. Scrolling counts only when there is a range to scroll and a
    // scroller to move it. The 32-unit minimum holds in both cases: a text that fits at 30 units
    // still fails.
    const engine::Rect area = label.Object().GetComponent<engine::RectTransform>()->Area();
    label.Layout(font, area);
    const bool scrolls = label.ScrollRange() > 0 && label.Object().GetComponent<engine::TextScroller>() != nullptr;
    if ((!label.Overflows() || scrolls) && label.FittedFontSize() >= 32) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << label.Object().Path() << " at " << label.FittedFontSize()
                                         << " units does not fit: " << label.PlainText();
}

// Every text the configuration holds fits the popup that shows it: its type
// shrinks down to 32 units, and what is still too tall scrolls. The game
// instructions are numbered lists, which start at the left edge.
TEST_F(InterfaceScene, EveryConfiguredTextFitsThePopupThatShowsIt) {
    ASSERT_NE(ui.font, nullptr);
    std::vector<std::pair<std::string, std::string>> texts;  // title, message
    std::ifstream errorsFile(std::string(MARKERPLAY_SOURCE_DIR) + "/content/config/ErrorMessages.json");
    const auto errors = nlohmann::json::parse(errorsFile);
    // The title is shared by all request errors, so it is paired again with each message.
    texts.emplace_back(errors["errorTitle"], errors["unknownErrorMessage"]);
    for (const auto& request : errors["errorMessages"]) {
        for (const auto& message : request["messages"]) texts.emplace_back(errors["errorTitle"], message["message"]);
    }
    std::ifstream gameFile(std::string(MARKERPLAY_SOURCE_DIR) + "/content/config/GameMessages.json");
    const auto games = nlohmann::json::parse(gameFile);
    for (const char* kind : {"timeout", "missingGame", "unplayableGame"}) {
        // The keys are built from the kind, for example "timeoutTitle" and "timeoutMessage"; a new
        // kind in the configuration has to be added to the list above to be checked.
        texts.emplace_back(games[std::string(kind) + "Title"], games[std::string(kind) + "Message"]);
    }
    auto& creator = ui.Get<PopupCreator>("MainUI");
    for (const auto& [title, message] : texts) creator.CreatePopup(message, title);
    // The game instructions are created after all the configured messages, and the check on
    // alignment below tells the two groups apart by that order alone.
    for (GameType game : common::AllGameTypes) mediator->ShowGameInfoPopup(game);
    ui.Seconds(0.4);
    ui.ui.Layout();
    const auto& popups = ui.world.FindScene("Interface")->Find("MainUI/Popups")->Children();
    // Every popup must still be there, stacked over the others. If one were dropped or merged, the
    // indexes below would no longer separate messages from instructions.
    ASSERT_EQ(popups.size(), texts.size() + std::size(common::AllGameTypes));
    for (std::size_t i = 0; i < popups.size(); ++i) {
        auto* card = popups[i]->Child("Card");
        auto& text = *card->Child("Text")->GetComponent<engine::TextLabel>();
        EXPECT_TRUE(Readable(*card->Child("Title")->GetComponent<engine::TextLabel>(), *ui.font));
        EXPECT_TRUE(Readable(text, *ui.font));
        // Popups from this index on hold the numbered game instructions; those before it are
        // messages, whose alignment is not checked.
        if (i >= texts.size()) {
            EXPECT_EQ(text.style.horizontal, engine::HorizontalAlign::Left) << text.PlainText();
        }
    }

    for (GameType game : common::AllGameTypes) {
        mediator->PresentPlayableGame(game);
        ui.Seconds(0.4);
        ui.ui.Layout();
        EXPECT_TRUE(Readable(ui.Get<engine::TextLabel>("MainUI/FixedPopups/GameStarter/Card/Title"), *ui.font));
        EXPECT_TRUE(Readable(ui.Get<engine::TextLabel>("MainUI/FixedPopups/GameStarter/Card/Text"), *ui.font));
    }
}

// Every quiz question the configuration holds, and each of its answers, fits
// the quiz screen's question card and answer buttons.
TEST_F(InterfaceScene, EveryConfiguredQuizQuestionFitsTheQuizScreen) {
    ASSERT_NE(ui.font, nullptr);
    std::ifstream file(std::string(MARKERPLAY_SOURCE_DIR) + "/content/config/quiz/Questions.json");
    const auto questions = nlohmann::json::parse(file)["allQuestions"];
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(questions.empty());
    mediator->PresentGameLaunch(GameType::Quiz);
    ui.Seconds(0.7);
    auto& quiz = ui.Get<QuizPanel>("MainUI/Panels/Quiz");
    for (const auto& question : questions) {
        std::vector<std::string> answers;
        for (const auto& answer : question["answers"]) answers.push_back(answer["answerText"]);
        quiz.UpdateQuestion(question["questionText"]);
        // Every answer is marked as right because only the length of its text matters here and
        // nothing is tapped.
        quiz.UpdateAnswers(answers, std::vector<bool>(answers.size(), true));
        ui.Step();
        ui.ui.Layout();
        EXPECT_TRUE(Readable(ui.Get<engine::TextLabel>("MainUI/Panels/Quiz/Question/Text"), *ui.font));
        for (int n = 1; n <= 3; ++n) {
            EXPECT_TRUE(Readable(ui.Get<engine::TextLabel>("MainUI/Panels/Quiz/Answer" + std::to_string(n) + "/Label"),
                                 *ui.font));
        }
        // Detaches this question's answer buttons before the next question fills them again.
        quiz.RemoveListeners();
    }
}

TEST_F(InterfaceScene, EveryPanelTypeIsBorneByOneScreen) {
    auto panels = ui.world.FindScene("Interface")->Find("MainUI")->GetComponentsInChildren<UIPanel>();
    std::vector<int> types;
    for (auto* panel : panels) types.push_back(static_cast<int>(panel->Type()));
    // Sorting makes the comparison independent of the order of the screens in the scene. Against
    // the numbers 0 to 17 it catches a type without a screen, a type borne by two screens and a
    // type added without one of its own.
    std::sort(types.begin(), types.end());
    std::vector<int> expected(18);
    for (int i = 0; i < 18; ++i) expected[i] = i;
    EXPECT_EQ(types, expected);
    EXPECT_EQ(Current(), PanelType::Loading);
}

TEST_F(InterfaceScene, RequestErrorsShowTheirTextAndLeadWhereConfigured) {
    ui.Seconds(0.4);
    // A failed result upload gets neither a message nor a panel switch from here, so the opening
    // screen stays as it was.
    mediator->PresentError(RequestType::ProcessGameResult, 500);
    ui.Seconds(0.7);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Current(), PanelType::Loading);

    mediator->PresentError(RequestType::Login, 401);
    // Both errors arrive without a step in between. Each makes its own popup, while the panel can
    // only follow one of them.
    mediator->PresentError(RequestType::Version, 0);
    ui.Seconds(0.7);
    auto shown = Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, "Coś poszło nie tak");
    EXPECT_NE(shown[0].second, shown[1].second);
    EXPECT_EQ(Current(), PanelType::UnknownVersion) << "the later toggle wins";
    // The later popup lies above: its button takes the tap.
    ui.Tap("MainUI/Popups/MessagePopup 2/Card/Accept");
    // The accepted popup is removed on this step, so counting before it would still find two.
    ui.Step();
    EXPECT_EQ(Messages().size(), 1u);
    // The remaining popup keeps the number it was created with; closing the second does not rename
    // the first.
    EXPECT_TRUE(Visible("MainUI/Popups/MessagePopup 1/Card/Title"));
}

TEST_F(InterfaceScene, AResultRefusedForGoodShowsItsConfiguredMessageOverTheFinishedScreen) {
    mediator->PresentGameFinish(GameResult(60, 7, GameType::Memo));
    // The refusal comes after the finished screen has been asked for, and its popup must not
    // replace that screen.
    mediator->PresentRefusedResult(409);
    ui.Seconds(0.7);
    const auto shown = Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].second, "Dla tej gry zapisano już inny wynik. Rozpocznij nową grę, aby zdobyć kolejne punkty.");
    EXPECT_EQ(Current(), PanelType::FinishedGamePanel);
    EXPECT_FALSE(Visible("MainUI/FixedPopups/RetryPopup/Card/RetryButton")) << "nothing offers it again";
}

TEST_F(InterfaceScene, TheLoadingPopupFollowsThePendingCount) {
    // Zero alone hides the popup. Any other count shows it, even -1, and going from 3 to 0 and
    // back needs no step in between, since visibility changes within the call.
    const std::pair<int, bool> counts[] = {{3, true}, {0, false}, {-1, true}, {1, true}, {0, false}};
    for (auto [count, shown] : counts) {
        mediator->PresentRequestCount(count);
        EXPECT_EQ(Visible("MainUI/FixedPopups/LoadingPopup/Card/Text"), shown) << count;
    }
}

// A second marker coming into view under an open start popup does not change
// the game it offers: that one is offered once the first is declined, and
// dropped once it is confirmed.
TEST_F(InterfaceScene, TheStartPopupKeepsTheGameItNamesUntilAnswered) {
    auto& starter = ui.Get<GameStarterPopup>("MainUI/FixedPopups/GameStarter");
    std::vector<GameType> started;
    // Records the games that the popup really starts, so an offer that was declined or dropped can
    // be told from one that was confirmed.
    starter.OnGameStartRequired().Subscribe([&](GameType game) { started.push_back(game); });
    mediator->PresentPlayableGame(GameType::SimonSays);
    EXPECT_EQ(Text("MainUI/FixedPopups/GameStarter/Card/Title"), "Powtórka");
    EXPECT_EQ(Text("MainUI/FixedPopups/GameStarter/Card/Text"), "Czy chcesz zagrać w Powtórka?");
    mediator->PresentPlayableGame(GameType::Packages);
    EXPECT_EQ(Text("MainUI/FixedPopups/GameStarter/Card/Title"), "Powtórka");
    ui.Tap("MainUI/FixedPopups/GameStarter/Card/DenyButton");
    EXPECT_TRUE(starter.Shown()) << "the waiting game is offered next";
    EXPECT_EQ(Text("MainUI/FixedPopups/GameStarter/Card/Text"), "Czy chcesz zagrać w Złap paczkę?");
    ui.Tap("MainUI/FixedPopups/GameStarter/Card/ConfirmButton");
    // The first game was declined and so never reaches the list; only the one named at the moment
    // of confirming does.
    EXPECT_EQ(started, std::vector<GameType>{GameType::Packages});
    EXPECT_FALSE(starter.Shown());

    mediator->PresentPlayableGame(GameType::Quiz);
    // Quiz is on show and Memo waits behind it. Confirming starts Quiz alone, and Memo is not
    // offered afterwards as it would be after a refusal.
    mediator->PresentPlayableGame(GameType::Memo);
    ui.Tap("MainUI/FixedPopups/GameStarter/Card/ConfirmButton");
    EXPECT_EQ(started, (std::vector<GameType>{GameType::Packages, GameType::Quiz}));
    EXPECT_FALSE(starter.Shown()) << "a confirmed start drops the waiting game";
    mediator->PresentPlayableGame(GameType::Memo);
    ui.Tap("MainUI/FixedPopups/GameStarter/Card/DenyButton");
    EXPECT_EQ(started.size(), 2u);
    // Had the dropped Memo still been waiting, declining this fresh offer would have brought the
    // popup up once more.
    EXPECT_FALSE(starter.Shown());
}

// The marker seen again while a confirmed start is on its way offers its game
// again; once the game-start screen opens, that offer is gone, not left
// standing over the screen's START button.
TEST_F(InterfaceScene, AnOfferThatCameWhileTheStartWasOnItsWayGoesWhenTheGameStartScreenOpens) {
    auto& starter = ui.Get<GameStarterPopup>("MainUI/FixedPopups/GameStarter");
    mediator->PresentPlayableGame(GameType::Memo);
    ui.Tap("MainUI/FixedPopups/GameStarter/Card/ConfirmButton");
    mediator->PresentPlayableGame(GameType::Memo);
    // At this point the popup shows Memo again with Quiz waiting behind it. Opening the game-start
    // screen has to clear both, not just hide the one on show.
    mediator->PresentPlayableGame(GameType::Quiz);
    ASSERT_TRUE(starter.Shown());
    mediator->PresentStartedGame(GameType::Memo);
    ui.Seconds(0.7);
    EXPECT_EQ(Current(), PanelType::GameStart);
    EXPECT_FALSE(starter.Shown());
    EXPECT_FALSE(Visible("MainUI/FixedPopups/GameStarter/Card/ConfirmButton"));
    // Back in the camera view, the next offer has no stale one waiting behind it.
    mediator->PresentCanceledGame();
    ui.Seconds(0.7);
    mediator->PresentPlayableGame(GameType::Packages);
    // Declining moves on to a waiting game if there is one, so a popup that closes here proves
    // that the queue was emptied.
    ui.Tap("MainUI/FixedPopups/GameStarter/Card/DenyButton");
    EXPECT_FALSE(starter.Shown()) << "the Quiz offered under the stale popup waits no more";
}

TEST_F(InterfaceScene, TheGameStartScreenCountsDownAndOpensTheInstructions) {
    mediator->PresentStartedGame(GameType::Memo);
    ui.Seconds(0.7);
    EXPECT_EQ(Current(), PanelType::GameStart);
    EXPECT_EQ(ui.Get<engine::Image>("MainUI/Panels/GameStart/GameIcon").SpriteName(), "memo");
    auto& panel = ui.Get<GamePanel>("MainUI/Panels/GameStart");
    panel.PresentRemainingSeconds(95, 120);
    // 95 seconds are one minute and 35 seconds. The label shows whole seconds while the ring uses
    // the exact share, 95 / 120, or about 0.79.
    EXPECT_EQ(Text("MainUI/Panels/GameStart/Countdown/Time"), "1:35");
    EXPECT_NEAR(ui.Get<engine::Image>("MainUI/Panels/GameStart/Countdown/Fill").FillAmount(), 95.0 / 120, 1e-6);
    panel.PresentRemainingSeconds(94.5F, 120);  // the clock keeps its second, the ring moves on
    // The fraction is cut off, not rounded: 94.5 reads 1:34, while the ring has moved to 94.5 /
    // 120 = 0.7875.
    EXPECT_EQ(Text("MainUI/Panels/GameStart/Countdown/Time"), "1:34");
    EXPECT_NEAR(ui.Get<engine::Image>("MainUI/Panels/GameStart/Countdown/Fill").FillAmount(), 94.5 / 120, 1e-6);

    std::vector<GameType> launched;
    int canceled = 0;
    panel.OnGameLaunchRequired().Subscribe([&](GameType game) { launched.push_back(game); });
    panel.OnGameLaunchCanceled().Subscribe([&] { ++canceled; });
    ui.Tap("MainUI/Panels/GameStart/InfoButton");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first, "Jak grać w Memo");
    // The instructions lie over the screen, so they are accepted and given a step to leave before
    // the buttons beneath are tapped.
    ui.Tap("MainUI/Popups/MessagePopup 1/Card/Accept");
    ui.Step();
    ui.Tap("MainUI/Panels/GameStart/StartButton");
    ui.Tap("MainUI/Panels/GameStart/BackButton");
    EXPECT_EQ(launched, std::vector<GameType>{GameType::Memo});
    EXPECT_EQ(canceled, 1);

    // A number outside the known games still opens a popup, with empty title and text, and does
    // not fail.
    mediator->ShowGameInfoPopup(static_cast<GameType>(9));
    EXPECT_EQ(Messages().back(), (std::pair<std::string, std::string>{"", ""}));
}

TEST_F(InterfaceScene, TheFinishedScreenShowsTheResult) {
    mediator->PresentGameFinish(GameResult(180, 120, GameType::Memo));
    ui.Seconds(0.7);
    EXPECT_EQ(Current(), PanelType::FinishedGamePanel);
    // 180 seconds are written as minutes and seconds, 3:00. The score appears twice, once in this
    // sentence and once on its own label.
    EXPECT_EQ(Text("MainUI/Panels/Finished/Result"), "Zdobywasz 120 w ciągu 3:00!");
    EXPECT_EQ(Text("MainUI/Panels/Finished/Score"), "120");
    EXPECT_EQ(ui.Get<engine::Image>("MainUI/Panels/Finished/GameIcon").SpriteName(), "memo");
    // A result made without naming its ending reads as time running out.
    EXPECT_EQ(Text("MainUI/Panels/Finished/Ending"), "Czas minął.");
    mediator->PresentGameFinish(GameResult(83.4F, 25, GameType::Quiz));
    // 83.4 seconds become 1:23: the fraction is dropped and 83 is 60 + 23. The finished screen is
    // already open, and a second result simply replaces its texts.
    EXPECT_EQ(Text("MainUI/Panels/Finished/Result"), "Zdobywasz 25 w ciągu 1:23!");
    // Each ending says its own why.
    std::set<std::string> whys;
    for (const GameEnding ending :
         {GameEnding::TimeUp, GameEnding::Cleared, GameEnding::Mistake, GameEnding::LivesLost, GameEnding::Cancelled}) {
        mediator->PresentGameFinish(GameResult(10, 1, GameType::SimonSays, ending));
        whys.insert(Text("MainUI/Panels/Finished/Ending"));
    }
    // A set keeps one copy of equal texts, so five entries mean that no two endings share their
    // wording. The check below it rules out that one of the five is blank.
    EXPECT_EQ(whys.size(), 5U);
    EXPECT_FALSE(whys.contains(""));
}

TEST_F(InterfaceScene, RewardTilesAreReusedAndOpenTheirQrCode) {
    auto rewards = [](int count) {
        std::vector<RewardData> list;
        for (int i = 0; i < count; ++i) {
            list.emplace_back("id-" + std::to_string(i), "Nagroda " + std::to_string(i), std::nullopt,
                              "2019-03-15T14:05:09");
        }
        return list;
    };
    auto& panel = ui.Get<RewardsPanel>("MainUI/Panels/Rewards");
    const std::string content = "MainUI/Panels/Rewards/List/Viewport/Content/";
    // The second number is how many tiles exist afterwards, not how many are shown. Three are made
    // for the first list and kept for the lists of one and none, and two more are added for the
    // list of five.
    const std::pair<int, std::size_t> steps[] = {{3, 3}, {1, 3}, {0, 3}, {5, 5}};
    for (auto [count, tiles] : steps) {
        mediator->PresentRewards(rewards(count));
        EXPECT_EQ(panel.TileCount(), tiles);
        // The notice about having no prizes shows for the empty list only and has to go away again
        // when the next list holds rewards.
        EXPECT_EQ(ui.world.FindScene("Interface")->Find(content + "NoPrizes")->ActiveSelf(), count == 0);
        for (std::size_t i = 0; i < tiles; ++i) {
            // Tiles are numbered from 1 while rewards are counted from 0, so "Tile 2" holds
            // "Nagroda 1", whose id is "id-1".
            auto* tile = ui.world.FindScene("Interface")->Find(content + "Tile " + std::to_string(i + 1));
            ASSERT_TRUE(tile);
            // Surplus tiles are switched off rather than destroyed: after the list of one, tiles 2
            // and 3 still exist but are inactive.
            EXPECT_EQ(tile->ActiveSelf(), static_cast<int>(i) < count) << count << " rewards, tile " << i;
        }
    }
    ui.Seconds(0.7);
    EXPECT_EQ(Current(), PanelType::Rewards);
    EXPECT_EQ(Text(content + "Tile 2/Name"), "Nagroda 1");
    EXPECT_EQ(Text(content + "Tile 2/WonDate"), "03/15/2019 14:05:09");

    // A reward whose date does not read still replaces everything the reused tile showed before.
    auto undated = rewards(2);
    undated[1] = RewardData("id-x", "Bez daty", std::nullopt, "jutro");
    mediator->PresentRewards(undated);
    EXPECT_EQ(Text(content + "Tile 2/Name"), "Bez daty");
    // The old date must be wiped and not merely left alone, or the tile would show this reward's
    // name beside the previous reward's date.
    EXPECT_EQ(Text(content + "Tile 2/WonDate"), "");
    // Puts the ordinary list back, so that the tile tapped next holds "id-1" again.
    mediator->PresentRewards(rewards(2));

    ui.Tap(content + "Tile 2");
    auto* popup = ui.world.FindScene("Interface")->Find("MainUI/Popups/RewardPopup 1");
    ASSERT_TRUE(popup);
    EXPECT_EQ(Text("MainUI/Popups/RewardPopup 1/Card/Title"), "Nagroda 1");
    const auto& code = ui.Get<engine::Image>("MainUI/Popups/RewardPopup 1/Card/QrCode").sprite;
    ASSERT_TRUE(code);
    const auto& texture = code->GetTexture();
    // The picture is decoded rather than compared with a stored one, which ties the check to its
    // content: the reward's id, not its name.
    EXPECT_EQ(fixtures::DecodeQr(texture.Width(), texture.Height(), texture.Bytes()).text, "id-1");
}

TEST_F(InterfaceScene, NoticesAndFormsDoTheirOneThing) {
    mediator->PresentLackingPermissions(PermissionType::Camera);
    // One screen serves both permissions, and just the notice for the lacking one may be active.
    EXPECT_TRUE(ui.world.FindScene("Interface")->Find("MainUI/Panels/Permissions/CameraInfo")->ActiveSelf());
    EXPECT_FALSE(ui.world.FindScene("Interface")->Find("MainUI/Panels/Permissions/LocationInfo")->ActiveSelf());
    ui.Seconds(0.7);
    EXPECT_EQ(Current(), PanelType::LackingPermissions);

    std::vector<int> accepted;
    mediator->SetupSessionExpiration([&] { accepted.push_back(1); });
    // A second setup replaces the first handler instead of adding to it, so the tap below reports
    // 2 and not 1 as well.
    mediator->SetupSessionExpiration([&] { accepted.push_back(2); });
    mediator->PresentSessionExpiration();
    ui.Seconds(0.7);
    ui.Tap("MainUI/Panels/SessionExpired/AcceptButton");
    EXPECT_EQ(accepted, std::vector<int>{2});

    mediator->PresentLoginForm();
    ui.Seconds(0.7);
    std::vector<common::LoginPayload> logins;
    ui.Get<LoginPanel>("MainUI/Panels/Login").OnLoginTriggered().Subscribe([&](const common::LoginPayload& payload) {
        logins.push_back(payload);
    });
    // Tapped before anything is typed: the form does not hold back empty fields, and the payload
    // arrives with two empty strings.
    ui.Tap("MainUI/Panels/Login/LoginButton");
    ui.Drive({{"cmd", "type"}, {"path", "MainUI/Panels/Login/LoginInput"}, {"text", "gracz"}});
    ui.Drive({{"cmd", "type"}, {"path", "MainUI/Panels/Login/PasswordInput"}, {"text", "Zażółć1"}});
    // One star stands for one character, not one byte. "Zażółć1" has seven characters but takes
    // eleven bytes in UTF-8, as four of its letters need two each.
    EXPECT_EQ(Text("MainUI/Panels/Login/PasswordInput/Text"), "*******") << "the password is hidden";
    EXPECT_EQ(Text("MainUI/Panels/Login/LoginInput/Text"), "gracz");
    ui.Tap("MainUI/Panels/Login/LoginButton");
    EXPECT_EQ(logins, (std::vector<common::LoginPayload>{{"", ""}, {"gracz", "Zażółć1"}}));

    mediator->PresentSuccessfulLogin();
    ui.Seconds(0.7);
    // The timeout leads back to the menu and leaves a message over it.
    mediator->PresentTimeout();
    ui.Seconds(0.7);
    EXPECT_EQ(Current(), PanelType::MainMenu);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first, "Czas minął");
}

TEST_F(InterfaceScene, MenuButtonsAndTheTutorialLinkSwitchPanels) {
    mediator->PresentSuccessfulLogin();
    ui.Seconds(0.7);
    // The entries form one walk, and each path lies on the panel opened by the entry before it, so
    // they cannot be reordered freely. The walk ends on the tutorial, which is where the step
    // after the loop goes back from.
    const std::pair<const char*, PanelType> buttons[] = {
        {"MainUI/Panels/MainMenu/GamesButton", PanelType::GameSelection},
        {"MainUI/Panels/GameSelection/BackButton", PanelType::MainMenu},
        {"MainUI/Panels/MainMenu/ScanButton", PanelType::ArPanel},
        {"MainUI/Panels/Ar/MenuButton", PanelType::MainMenu},
        {"MainUI/Panels/MainMenu/TutorialButton", PanelType::Tutorial},
    };
    for (auto [path, target] : buttons) {
        ui.Tap(path);
        ui.Seconds(0.7);
        EXPECT_EQ(Current(), target) << path;
    }
    ui.Tap("MainUI/Panels/Tutorial/BackButton");
    ui.Seconds(0.7);
    // Taps one link inside a label's text, addressed by its id, since the links have no scene
    // object of their own to tap.
    auto link = ui.Drive({{"cmd", "tap"}, {"path", "MainUI/Panels/MainMenu/Links"}, {"link", "Tutorial"}});
    EXPECT_EQ(link["link"], "Tutorial") << link;
    ui.Seconds(0.7);
    EXPECT_EQ(Current(), PanelType::Tutorial);
}

TEST_F(InterfaceScene, TheLoginFormLeadsNowhereButThroughSigningIn) {
    // Every other screen's way back leads to the menu, so a panel switch offered here would skip the sign-in.
    auto* login = ui.world.FindScene("Interface")->Find("MainUI/Panels/Login");
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->GetComponentsInChildren<PanelToggleButtonWrapper>().empty());
    EXPECT_TRUE(login->GetComponentsInChildren<HyperlinksWrapper>().empty());
}

TEST_F(InterfaceScene, InGamePanelsShowClocksAnswersAndLives) {
    auto& quiz = ui.Get<QuizPanel>("MainUI/Panels/Quiz");
    mediator->PresentGameLaunch(GameType::Quiz);
    ui.Seconds(0.7);
    EXPECT_EQ(Current(), PanelType::QuizPanel);
    quiz.Initialize();
    quiz.UpdateQuestion("Stolica Polski?");
    // The two lists run side by side: the flag at a position belongs to the answer at the same
    // position, so the second button is the right one.
    quiz.UpdateAnswers({"Kraków", "Warszawa", "Gdańsk"}, {false, true, false});
    quiz.UpdateTimer(90, 7.9F);
    // Seconds are cut down and padded to two digits, so 7.9 reads "07". The round ring is a share
    // of 30 seconds, and the game ring a share of 180, which makes 90 one half.
    EXPECT_EQ(Text("MainUI/Panels/Quiz/RoundTimer/Seconds"), "07");
    EXPECT_NEAR(ui.Get<engine::Image>("MainUI/Panels/Quiz/RoundTimer/Fill").FillAmount(), 7.9 / 30, 1e-6);
    EXPECT_NEAR(ui.Get<engine::Image>("MainUI/Panels/Quiz/Timer/Fill").FillAmount(), 0.5, 1e-6);
    std::vector<bool> answers;
    quiz.OnAnswerProvided().Subscribe([&](bool right) { answers.push_back(right); });
    ui.Tap("MainUI/Panels/Quiz/Answer2");
    ui.Tap("MainUI/Panels/Quiz/Answer3");
    // Both taps are reported, since the panel does not lock itself after the first answer. Ending
    // the question is left to whoever listens.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    const auto wrongShown = [&](int answer) {
        return ui.world.FindScene("Interface")->Find("MainUI/Panels/Quiz/Answer" + std::to_string(answer) + "/Wrong")->ActiveSelf();
    };
    EXPECT_FALSE(wrongShown(2));
    EXPECT_TRUE(wrongShown(3));
    EXPECT_NE(ui.Get<engine::Image>("MainUI/Panels/Quiz/Answer3").color.r,
              ui.Get<engine::Image>("MainUI/Panels/Quiz/Answer2").color.r);
    // The buttons stay on screen, but a tap no longer raises the event, so the count stays at two.
    quiz.RemoveListeners();
    ui.Tap("MainUI/Panels/Quiz/Answer1");
    EXPECT_EQ(answers.size(), 2u) << "no answer counts once the listeners are gone";
    quiz.Initialize();
    // Starting the panel anew clears the mark left on the wrong answer, or the next game would
    // open with it.
    EXPECT_FALSE(wrongShown(3));

    auto& packages = ui.Get<PackagesPanel>("MainUI/Panels/Packages");
    // The second number is how many marks are shown. Values from 0 to 3 show as they are; 7 and -1
    // lie outside that range and show the full three.
    const std::pair<int, int> lives[] = {{3, 3}, {2, 2}, {1, 1}, {0, 0}, {7, 3}, {-1, 3}};
    for (auto [life, shown] : lives) {
        packages.UpdateLife(life);
        ui.Seconds(0.5);  // a lost mark's blink has ended
        for (int mark = 1; mark <= 3; ++mark) {
            EXPECT_EQ(ui.world.FindScene("Interface")->Find("MainUI/Panels/Packages/Lives/Life" + std::to_string(mark))->ActiveSelf(),
                      mark <= shown)
                << life << " lives, mark " << mark;
        }
    }
    // A lost life blinks once (out, back, out) before it goes.
    engine::SceneObject* third = ui.world.FindScene("Interface")->Find("MainUI/Panels/Packages/Lives/Life3");
    const auto& thirdImage = *third->GetComponent<engine::Image>();
    packages.UpdateLife(2);
    std::string blink;
    // Thirty frames at sixty a second cover half a second, long enough for the blink to finish.
    // The image is sampled after each frame.
    for (int frame = 0; frame < 30; ++frame) {
        ui.Seconds(1.0 / 60);
        // The active flag is asked first, because a mark that has been switched off may still hold
        // some alpha. Below 0.05 it counts as out, above 0.95 as fully back, and anything between
        // as fading.
        const char seen = !third->ActiveSelf()         ? '_'
                          : thirdImage.color.a < 0.05F ? 'o'
                          : thirdImage.color.a > 0.95F ? 'O'
                                                       : '~';
        // Only a change of state is added, so the string gives the order of states without
        // depending on how many frames each one lasts.
        if (blink.empty() || blink.back() != seen) blink += seen;
    }
    // Fading, out, fading, back, fading, out, gone. There is no full state at the start because
    // the first sample is taken when the fade has already begun.
    EXPECT_EQ(blink, "~o~O~o_");
    packages.UpdateLife(3);
    EXPECT_TRUE(third->ActiveSelf());
    // The blink ended fully faded, so giving the life back has to restore the alpha as well as
    // switch the mark on.
    EXPECT_FLOAT_EQ(thirdImage.color.a, 1);
    ui.Get<MemoPanel>("MainUI/Panels/Memo").UpdateScore(10);
    EXPECT_EQ(Text("MainUI/Panels/Memo/Score"), "10");
}

// A flow of its own that switches away from a game's screen ends the game as
// the cancel popup does, so the game's clock and board do not run on behind
// it; its own panel is the one shown.
TEST_F(InterfaceScene, AFlowThatLeavesAGameEndsItAsCancelledAndShowsItsOwnPanel) {
    struct Case {
        const char* flow;
        std::function<void(UIMediator&)> leave;
        PanelType shown;
    };
    const std::vector<Case> cases = {
        {"an expired session", [](UIMediator& m) { m.PresentSessionExpiration(); }, PanelType::SessionExpired},
        {"a refused refresh", [](UIMediator& m) { m.PresentError(RequestType::RefreshSession, 401); },
         PanelType::SessionExpired},
        {"a lost permission", [](UIMediator& m) { m.PresentLackingPermissions(PermissionType::Camera); },
         PanelType::LackingPermissions},
        {"the login form", [](UIMediator& m) { m.PresentLoginForm(); }, PanelType::Login},
    };
    auto& popup = ui.Get<GameCancelPopup>("MainUI/FixedPopups/CancelPopup");
    int cancels = 0;
    // Listens to the event through which the mini-games themselves learn of a cancel, so a count
    // here stands for a game being told to stop.
    popup.OnGameCanceled().Subscribe([&] { ++cancels; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flow);
        // The counter is shared by all cases and is reset for each, so a cancel in one cannot hide
        // a missing cancel in the next.
        cancels = 0;
        mediator->PresentGameLaunch(GameType::Memo);
        ui.Seconds(0.7);
        ASSERT_EQ(Current(), PanelType::MemoPanel);
        c.leave(*mediator);
        // Checked before any time passes: the game is told within the call, not when the panel
        // switch has finished.
        EXPECT_EQ(cancels, 1);
        ui.Seconds(0.7);
        EXPECT_EQ(Current(), c.shown);
        c.leave(*mediator);
        EXPECT_EQ(cancels, 1) << "no game is left twice";
        // The game's end, told after its ending's beat, leaves the flow's panel shown.
        mediator->PresentGameFinish(GameResult(12.0F, 3, GameType::Memo, GameEnding::Mistake));
        ui.Seconds(0.7);
        EXPECT_EQ(Current(), c.shown);
    }
    // Neither a request error without a panel of its own nor a flow after the game's end leaves a game.
    cancels = 0;
    mediator->PresentGameLaunch(GameType::Quiz);
    // This error brings no panel switch of its own, so the game's screen stays and the game keeps
    // running.
    mediator->PresentError(RequestType::CheckPlayability, 0);
    EXPECT_EQ(cancels, 0);
    mediator->PresentGameFinish(GameResult(12.0F, 3, GameType::Quiz));
    mediator->PresentSessionExpiration();
    // The finish has already closed the game, so the session's end switches the panel without
    // raising a cancel for a game that is over.
    EXPECT_EQ(cancels, 0);
}

// The mini-games find their panel by group and ask its object for their
// presenter; a panel that does not implement it would leave the game's clock,
// score and lives unshown in the running app.
TEST_F(InterfaceScene, EachGamesPanelIsThePresenterItsGameLooksUp) {
    // The pointer argument only carries the type to look for, since the lambda's template
    // parameter cannot be named at the call; its null value is never used. The presenter is looked
    // for on the group's own object, not among its children.
    const auto presenterOn = [](const std::string& group, auto* presenter) {
        const auto* panel = ReferencesProvider::FindReferenceInChildren<engine::Transform>(group);
        using Presenter = std::remove_pointer_t<decltype(presenter)>;
        // A group that is not found gives false instead of a null access, so a renamed group fails
        // the check with a readable message.
        return panel != nullptr && panel->Object().GetComponent<Presenter>() != nullptr;
    };
    EXPECT_TRUE(presenterOn("SIMON_SAYS_PANEL", static_cast<ISimonSaysPresenter*>(nullptr)));
    EXPECT_TRUE(presenterOn("PACKAGES_PANEL", static_cast<IPackagesPresenter*>(nullptr)));
}

TEST_F(InterfaceScene, AnOlderSceneKeyStillNamesTheStartPopup) {
    // Builds a minimal scene whose mediator is given nothing but the popup, under the key
    // "confirmationPopup". Scenes that still use that key must keep finding their start popup.
    ui.Load("Older", nlohmann::json::array({{{"name", "Old"},
                                             {"components",
                                              {{{"type", "UIMediator"},
                                                {"confirmationPopup", "Old/Starter"}}}},
                                             {"children",
                                              {{{"name", "Starter"},
                                                {"components", {test::FullRect(), test::Group(), {{"type", "GameStarterPopup"}}}}}}}}}));
    ui.Step();
    ui.Get<UIMediator>("Old").PresentPlayableGame(GameType::Quiz);
    // The popup can only open if the old key was resolved to the object at "Old/Starter", as the
    // scene names it nowhere else.
    EXPECT_TRUE(ui.Get<GameStarterPopup>("Old/Starter").Shown());
}

}  // namespace
}  // namespace app
