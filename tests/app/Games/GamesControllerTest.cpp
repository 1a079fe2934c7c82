/*
 * Drives the games controller from a marker sighting to the stored result and checks each request
 * it sends and each message it gives the screens. Fake markers and screens raise the events, the
 * recording sender holds the requests until a test answers or fails them, and the screens' journal
 * keeps what the player would be told. The order of calls matters: an answer goes to the next
 * waiting request, so a test has to trigger a request before answering it. Requests are picked by
 * index, with playability at 0, the start at 1 and the first result at 2 on the usual road.
 */
#include <gtest/gtest.h>

#include "tests/app/Games/GamesTestWorld.h"

namespace app {
namespace {

using common::GameType;
using test::GamesTestWorld;

// Reads a request's payload as a game result. With another payload type the expectation records a
// failure and the function returns an empty default, so the test goes on without a null
// dereference. The default is static because a reference to it is returned.
const common::GameResultPayload& ResultPayloadOf(const Request& request) {
    const auto* payload = request.Payload().Get<common::GameResultPayload>();
    EXPECT_NE(payload, nullptr);
    static const common::GameResultPayload none;
    return payload != nullptr ? *payload : none;
}

// Runs the road up to a launched game with game ID "g-1".
void LaunchGame(GamesTestWorld& t) {
    // Every step depends on the one before: the sighting sends the playability request, the
    // confirmation sends the start request, and the answer to that supplies the game ID.
    // Afterwards two answered requests are recorded, so a result sent next has index 2.
    t.markers[0]->Sight(GameType::Memo);
    t.sender->AnswerNext(common::PlayabilityResponse(true, GameType::Memo));
    t.screens->ConfirmStart(GameType::Memo);
    t.sender->AnswerNext(common::StartGameResponse("g-1", GameType::Memo));
    t.screens->PressStart(GameType::Memo);
}

TEST(GamesController, TheRoadFromASightingToTheResultRequest) {
    GamesTestWorld t;
    // The first two numbers are the latitude and longitude that must turn up in the playability
    // payload.
    t.location.reading = {52.25, 21.0, 5, 1};
    t.markers[0]->Sight(GameType::Memo);
    ASSERT_EQ(t.sender->requests.size(), 1U);
    const Request& playability = t.sender->requests[0];
    EXPECT_EQ(playability.Type(), RequestType::CheckPlayability);
    EXPECT_FALSE(playability.ErrorCallback());
    const auto* asked = playability.Payload().Get<common::PlayabilityPayload>();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->GameType(), GameType::Memo);
    EXPECT_FLOAT_EQ(asked->Latitude(), 52.25F);
    EXPECT_FLOAT_EQ(asked->Longitude(), 21.0F);

    // The server's type is what the UI is told, not the one asked for.
    t.sender->AnswerNext(common::PlayabilityResponse(true, GameType::Quiz));
    // The journal writes game types as numbers, Quiz as 1 and Memo as 2. The answer named Quiz
    // although Memo was asked for, so 1 shows which of the two was used.
    EXPECT_EQ(t.screens->journal.back(), "playable 1");

    t.location.reading = {52.26, 21.1, 5, 2};  // the start reads the position afresh
    t.screens->ConfirmStart(GameType::Memo);
    ASSERT_EQ(t.sender->requests.size(), 2U);
    EXPECT_EQ(t.sender->requests[1].Type(), RequestType::StartGame);
    const auto* started = t.sender->requests[1].Payload().Get<common::StartGamePayload>();
    ASSERT_NE(started, nullptr);
    EXPECT_FLOAT_EQ(started->Latitude(), 52.26F);
    EXPECT_FLOAT_EQ(started->Longitude(), 21.1F);

    t.sender->AnswerNext(common::StartGameResponse("g-1", GameType::Memo));
    EXPECT_EQ(t.screens->journal.back(), "started 2");
    EXPECT_EQ(t.controller->RecentGameId(), "g-1");
    // HasTimedOut is false while the countdown runs and true once it has run out or been stopped.
    // False here means that the start's answer has set it going.
    EXPECT_FALSE(t.controller->CountdownTimer().HasTimedOut());

    t.screens->PressStart(GameType::Memo);
    EXPECT_EQ(t.games[0]->launches, 1);
    EXPECT_TRUE(t.controller->CountdownTimer().HasTimedOut()) << "the launch stops the countdown";
    // The fake game writes into the screens' journal, so the order between them can be seen: the
    // screens are told of the launch before the game itself is launched.
    const std::vector<std::string> tail(t.screens->journal.end() - 2, t.screens->journal.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"launch 2", "game launched"}));

    t.games[0]->Finish(GameResult(61.5F, 30, GameType::Memo));
    EXPECT_EQ(t.screens->journal.back(), "finish 30");
    ASSERT_EQ(t.sender->requests.size(), 3U);
    const Request& result = t.sender->requests[2];
    EXPECT_EQ(result.Type(), RequestType::ProcessGameResult);
    EXPECT_FALSE(result.ResponseType().has_value()) << "the result's answer is not read";
    EXPECT_EQ(ResultPayloadOf(result).GameId(), "g-1");
    EXPECT_FLOAT_EQ(ResultPayloadOf(result).PlayTime(), 61.5F);
    EXPECT_EQ(ResultPayloadOf(result).Score(), 30);
}

TEST(GamesController, AResultThatMayYetBeStoredOffersARetryThatResendsTheSameRequest) {
    GamesTestWorld t;
    LaunchGame(t);
    t.games[0]->Finish(GameResult(42.0F, 7, GameType::Memo));
    // No answer, a server fault, too many requests.
    for (const std::int64_t code : {0, 503, 429}) {
        // Each round fails the newest request and the retry sends the next one. Request 2 fails
        // with 0 and becomes 3, which fails with 503 and becomes 4, which fails with 429 and
        // becomes 5. The last one stays unanswered.
        t.sender->FailNext(code);
        EXPECT_EQ(t.screens->journal.back(), "retry offered") << code;
        t.screens->PressRetry();
    }
    ASSERT_EQ(t.sender->requests.size(), 6U);  // playability, start, result and three retries
    for (std::size_t i = 3; i < 6; ++i) {
        EXPECT_EQ(t.sender->requests[i].Type(), RequestType::ProcessGameResult);
        // The whole payloads are compared as JSON text, so a retry that changed the game ID, the
        // time or the score would be noticed.
        EXPECT_EQ(t.sender->requests[i].Payload().ToJsonText(), t.sender->requests[2].Payload().ToJsonText());
    }
    EXPECT_EQ(ResultPayloadOf(t.sender->requests[5]).Score(), 7);

    // A newer result replaces the stored one: a retry then sends only the newer.
    t.games[0]->Finish(GameResult(10.0F, 99, GameType::Memo));
    // Request 5, the last retry, is still waiting, and the new result is request 6. Setting the
    // answered count to 7 - 1 = 6 skips the old one, so the failure below meets the newer result.
    t.sender->answered = t.sender->requests.size() - 1;
    t.sender->FailNext();
    t.screens->PressRetry();
    EXPECT_EQ(ResultPayloadOf(t.sender->requests.back()).Score(), 99);
}

TEST(GamesController, AResultTheServerCanNeverStoreIsNotOfferedAgainButItsRefusalShown) {
    struct Case {
        std::int64_t code;
        bool retried;
    };
    // No answer (0), 401, 408, 429 and the 5xx codes, tried at both ends with 500 and 599, leave a
    // chance that the same result is accepted later. The other 4xx codes listed, and a request
    // that was not sent at all, are final.
    for (const Case c : {Case{0, true}, Case{401, true}, Case{408, true}, Case{429, true}, Case{500, true},
                         Case{599, true}, Case{400, false}, Case{403, false}, Case{404, false}, Case{409, false},
                         Case{413, false}, Case{Request::NotSent, false}}) {
        // Each code gets a world of its own, so journal entries and request counts do not carry
        // over from one case to the next.
        GamesTestWorld t;
        LaunchGame(t);
        t.games[0]->Finish(GameResult(42.0F, 7, GameType::Memo));
        t.sender->FailNext(c.code);
        EXPECT_EQ(t.screens->journal.back(), c.retried ? "retry offered" : "refused " + std::to_string(c.code))
            << c.code;
        // The entry before the last is still the finish, so the failure added exactly one message
        // after it.
        EXPECT_EQ(t.screens->journal.end()[-2], "finish 7") << "the finished screen stays";
        EXPECT_EQ(t.sender->requests.size(), 3U) << "nothing is resent by itself";
    }
}

TEST(GamesController, UnregisteredAndRefusedGamesGoNoFurther) {
    GamesTestWorld t;
    // Only Memo is registered in the default world. The sighting of Quiz is turned down before any
    // request is made, so the server is not asked about a game that cannot be launched.
    t.markers[0]->Sight(GameType::Quiz);
    EXPECT_EQ(t.screens->journal, (std::vector<std::string>{"missing 1"}));
    EXPECT_TRUE(t.sender->requests.empty());

    t.markers[0]->Sight(GameType::Memo);
    t.sender->AnswerNext(common::PlayabilityResponse(false, GameType::Memo));
    EXPECT_EQ(t.screens->journal.back(), "unplayable 2");
    // The one request is the playability check for Memo; its refusal must not lead on to a start
    // request.
    EXPECT_EQ(t.sender->requests.size(), 1U);

    // A launch of an unregistered type is refused and leaves the countdown running.
    t.screens->ConfirmStart(GameType::Quiz);  // the start does not consult the registered games
    t.sender->AnswerNext(common::StartGameResponse("g-2", GameType::Quiz));
    t.screens->PressStart(GameType::Quiz);
    EXPECT_EQ(t.screens->journal.back(), "missing 1");
    EXPECT_FALSE(t.controller->CountdownTimer().HasTimedOut());
}

TEST(GamesController, EachSourceAsksOnItsOwn) {
    GamesTestWorld t;
    t.markers[0]->Sight(GameType::Memo);
    t.markers[1]->Sight(GameType::Memo);
    // Both sources report the same game type and neither request is dropped or merged, although
    // the first is still unanswered.
    EXPECT_EQ(t.sender->requests.size(), 2U);
}

TEST(GamesController, TheSecondGameOfATypeIsIgnored) {
    // The duplicate Memo stands between the first one and Quiz, so the test also shows that
    // skipping it does not end the registration of the games after it.
    GamesTestWorld t({GameType::Memo, GameType::Memo, GameType::Quiz});
    LaunchGame(t);
    EXPECT_EQ(t.games[0]->launches, 1);
    EXPECT_EQ(t.games[1]->launches, 0);
    t.games[1]->Finish(GameResult(1.0F, 1, GameType::Memo));
    // The two requests are the playability check and the start from LaunchGame. A result heard
    // from the ignored game would have been a third.
    EXPECT_EQ(t.sender->requests.size(), 2U) << "nobody listens to the ignored game";
    EXPECT_TRUE(t.controller->GameExists(GameType::Quiz));
}

TEST(GamesController, BackOpensTheCancelPopupAndConfirmingStopsTheCountdown) {
    GamesTestWorld t;
    t.markers[0]->Sight(GameType::Memo);
    t.sender->AnswerNext(common::PlayabilityResponse(true, GameType::Memo));
    t.screens->ConfirmStart(GameType::Memo);
    t.sender->AnswerNext(common::StartGameResponse("g-1", GameType::Memo));
    t.screens->PressBack();
    EXPECT_EQ(t.screens->journal.back(), "cancel popup shown");
    t.Frame(1.0);
    EXPECT_FALSE(t.controller->CountdownTimer().HasTimedOut()) << "the countdown runs while the popup is open";
    // Confirming ends the countdown and reports the cancel, but the controller sends the screens
    // no message to hide the popup. The game ID from the start is kept as well.
    t.cancelPopup->Confirm();
    EXPECT_EQ(t.screens->journal.back(), "canceled");
    EXPECT_FALSE(t.screens->Saw("cancel popup hidden"));
    EXPECT_TRUE(t.controller->CountdownTimer().HasTimedOut());
    EXPECT_EQ(t.controller->RecentGameId(), "g-1");
}

TEST(GamesController, TheLaunchWindowRunsOutOnceOnRealTimeAndALateStartStillLaunches) {
    GamesTestWorld t;
    t.world.SetTimeScale(0);  // the countdown ignores the time scale
    t.markers[0]->Sight(GameType::Memo);
    t.sender->AnswerNext(common::PlayabilityResponse(true, GameType::Memo));
    t.screens->ConfirmStart(GameType::Memo);
    t.sender->AnswerNext(common::StartGameResponse("g-1", GameType::Memo));
    // The first one-second frame leaves 119, so the window is 120 seconds. Frame 119 reports 1,
    // frame 120 brings the timeout, and frame 121 is there to show that it is not reported again.
    for (int i = 0; i < 121; ++i) t.Frame(1.0);
    EXPECT_EQ(std::count(t.screens->journal.begin(), t.screens->journal.end(), "timeout"), 1);
    EXPECT_EQ(t.screens->seconds.front(), 119);
    EXPECT_EQ(t.screens->seconds.back(), 1);
    // The timeout is a message to the player and no lock: pressing start afterwards launches the
    // game all the same.
    t.screens->PressStart(GameType::Memo);
    EXPECT_EQ(t.games[0]->launches, 1);
}

}  // namespace
}  // namespace app
