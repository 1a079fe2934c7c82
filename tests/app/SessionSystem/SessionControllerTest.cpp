// The session controller on the frame clock: when refreshes go out, what they
// carry, the Authorization header, expiry, sign-out, and the degraded paths
// for lifetimes and answers a broken server might send.

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/net/HttpExchange.h"
#include "tests/app/SessionSystem/SessionTestScene.h"

namespace app {
namespace {

using test::SessionTestScene;

// Both bases are built before the constructor body runs, so the controllers have their parent ids
// set and the stores are registered by the time Start() activates the scene.
struct SessionControllerTest : ::testing::Test, SessionTestScene {
    SessionControllerTest() { Start(); }

    // Runs frames of `step` seconds until `seconds` have passed.
    void Run(double seconds, double step = 0.25) {
        // Whole frames only, so a span that is not a multiple of the step rounds up: Run(60.25,
        // 1.0) plays 61 frames. The 1e-9 keeps rounding error in the sum from adding an extra
        // frame.
        for (double passed = 0; passed < seconds - 1e-9; passed += step) harness.Frame(step);
    }
    std::size_t Refreshes() const { return sender->Count(RequestType::RefreshSession); }
    const Request& LastRequest() const { return sender->requests.back(); }
    std::string Header() const {
        engine::HttpExchange exchange("http://game.test/x", "GET", engine::HttpResponseKind::Text);
        session->AuthorizeRequest(exchange);
        for (const auto& header : exchange.RequestHeaders()) {
            if (header.name == "Authorization") return header.value;
        }
        // Tells a missing header apart from the single space that the session sends when it holds
        // no token.
        return "(none)";
    }
    // Answers the newest request, which must be a refresh, and works again on one that has already
    // been answered. A failed assertion leaves only this helper, not the calling test.
    void AnswerRefresh(common::SessionToken token) {
        ASSERT_EQ(LastRequest().Type(), RequestType::RefreshSession);
        const std::size_t last = sender->requests.size() - 1;
        ASSERT_TRUE(sender->Answer(last, common::RefreshSessionResponse("u1", std::move(token))));
    }
};

TEST_F(SessionControllerTest, RefreshesAtNineTenthsOfEachLifetimeWithTheLatestRefreshToken) {
    ui->SubmitLogin("ala", "x");
    AnswerLogin(0, Token(10, 100, "a1", "r1"));
    const float loggedInAt = static_cast<float>(harness.world.Time().time);
    // Nine tenths of 10 s is 9 s. The runs below stop at 8.75 s and then at 9.25 s, one on each
    // side of it.
    EXPECT_FLOAT_EQ(session->AccessTokenExpireTime(), loggedInAt + 9.0F);
    Run(8.75);
    EXPECT_EQ(Refreshes(), 0U);
    Run(0.5);
    ASSERT_EQ(Refreshes(), 1U);
    EXPECT_EQ(LastRequest().Payload().Get<common::RefreshSessionPayload>()->RefreshToken(), "r1");
    EXPECT_FALSE(LastRequest().ErrorCallback());

    AnswerRefresh(Token(20, 100, "a2", "r2"));
    EXPECT_EQ(Header(), "Bearer a2");
    // The count starts again at the answer: nine tenths of 20 s is 18 s, so 17.75 s is still too
    // early and 18.25 s is late enough.
    Run(17.75);
    EXPECT_EQ(Refreshes(), 1U);
    Run(0.5);
    ASSERT_EQ(Refreshes(), 2U);
    EXPECT_EQ(LastRequest().Payload().Get<common::RefreshSessionPayload>()->RefreshToken(), "r2");
}

TEST_F(SessionControllerTest, TheHeaderIsTheTokenTypeASpaceAndTheAccessTokenAndASingleSpaceWithoutASession) {
    EXPECT_EQ(Header(), " ");
    ui->SubmitLogin("ala", "x");
    // The constructor takes the refresh token before the access token, so "r" must not show up in
    // the header. The type keeps its lower case and the token its punctuation.
    AnswerLogin(0, common::SessionToken(3600, 7200, "r", "eyJ.a+b/c=", "bearer"));
    EXPECT_EQ(Header(), "bearer eyJ.a+b/c=");
    ui->RaiseLogOut();
    EXPECT_EQ(Header(), " ");
}

TEST_F(SessionControllerTest, ANewLoginDropsTheWaitingRefreshAndSignOutStopsIt) {
    ui->SubmitLogin("ala", "x");
    AnswerLogin(0, Token(10, 100, "a1", "r1"));
    Run(5);
    // The same login request is answered a second time, 5 s after the first. The first token's
    // refresh would fall due 4 s into the next run, the second's after 9 s.
    AnswerLogin(0, Token(10, 100, "a2", "r2"));
    Run(8.5);
    EXPECT_EQ(Refreshes(), 0U) << "the first token's refresh was dropped";
    Run(0.75);
    ASSERT_EQ(Refreshes(), 1U);
    EXPECT_EQ(LastRequest().Payload().Get<common::RefreshSessionPayload>()->RefreshToken(), "r2");

    AnswerRefresh(Token(10, 100, "a3", "r3"));
    ui->RaiseLogOut();
    // More than twice the 9 s after which the a3 token would have been refreshed.
    Run(20);
    EXPECT_EQ(Refreshes(), 1U);
    // A refresh already handed over still counts when it comes back.
    AnswerRefresh(Token(10, 100, "a4", "r4"));
    Run(9.25);
    EXPECT_EQ(Refreshes(), 2U);
}

TEST_F(SessionControllerTest, ANegativeRefreshLifetimeExpiresTheSessionAndAcceptingItLogsInAgain) {
    credentials.Set("LOGIN_PAYLOAD", R"({"login":"ala","password":"x"})");
    login->HandleLogIn();
    AnswerLogin(0, Token(10, -1, "a1", "r1"));
    // The order matters: the handler for accepting the expiry is in place before the expiry is
    // announced.
    EXPECT_EQ(ui->journal, (std::vector<std::string>{"expiration set up", "session expired", "main menu"}));
    Run(30);
    EXPECT_EQ(Refreshes(), 0U);
    ASSERT_TRUE(ui->acceptExpiration);
    ui->acceptExpiration();
    EXPECT_EQ(sender->Count(RequestType::Login), 2U) << "the remembered credentials sign in again";

    // Zero is the boundary: only a refresh lifetime below zero expires the session at once.
    AnswerLogin(1, Token(10, 0, "a2", "r2"));
    Run(9.25);
    EXPECT_EQ(Refreshes(), 1U) << "a refresh lifetime of 0 still schedules a refresh";
}

TEST_F(SessionControllerTest, ANonPositiveAccessLifetimeRefreshesAtTheNextFrameButRepeatedOnesBackOff) {
    engine::LogCapture log;
    ui->SubmitLogin("ala", "x");
    AnswerLogin(0, Token(0, 100, "a1", "r1"));
    // Even a lifetime of 0 sends nothing from inside the answer itself; the refresh waits for the
    // next frame.
    EXPECT_EQ(Refreshes(), 0U);
    harness.Frame();
    ASSERT_EQ(Refreshes(), 1U) << "the first one as the lifetime says: at once";

    AnswerRefresh(Token(-5, 100, "a2", "r2"));
    harness.Frames(10);
    EXPECT_EQ(Refreshes(), 1U) << "a second one in a row waits";
    Run(1);
    ASSERT_EQ(Refreshes(), 2U);
    EXPECT_TRUE(log.Contains("The server keeps giving access tokens no lifetime; the next refresh waits 1 s"));
    AnswerRefresh(Token(0, 100, "a3", "r3"));
    // The second wait is 2 s, so 1.75 s is too short and 2.25 s is enough.
    Run(1.75);
    EXPECT_EQ(Refreshes(), 2U);
    Run(0.5);
    EXPECT_EQ(Refreshes(), 3U) << "then twice as long";
    for (int i = 0; i < 12; ++i) {
        AnswerRefresh(Token(0, 100, "a", "r"));
        // Each pass plays 61 s, enough for one refresh if the wait is capped at a minute. Twelve
        // passes on top of the three earlier refreshes give 15; an uncapped doubling would soon
        // outgrow the pass and lose some.
        Run(60.25, 1.0);
    }
    EXPECT_EQ(Refreshes(), 15U) << "never more than a minute apart";

    AnswerRefresh(Token(10, 100, "a4", "r4"));
    Run(9.25);
    EXPECT_EQ(Refreshes(), 16U) << "a positive lifetime ends the row";
    AnswerRefresh(Token(0, 100, "a5", "r5"));
    // After the positive lifetime, a single zero is again honoured at the next frame instead of
    // continuing the long waits.
    harness.Frame();
    EXPECT_EQ(Refreshes(), 17U);
}

TEST_F(SessionControllerTest, AnUnbelievableLifetimeIsRefreshedWithinADay) {
    engine::LogCapture log;
    ui->SubmitLogin("ala", "x");
    AnswerLogin(0, Token(std::numeric_limits<float>::infinity(), 1e9F, "a1", "r1"));
    EXPECT_TRUE(log.Contains("The access token's lifetime is not believable"));
    // Stops at 86340 s, one minute short of a day; the next run ends at 86460 s, one minute past
    // it.
    Run(24 * 3600 - 60, 60);
    EXPECT_EQ(Refreshes(), 0U);
    Run(120, 60);
    EXPECT_EQ(Refreshes(), 1U);
}

TEST_F(SessionControllerTest, ARefreshAnswerWithoutATokenKeepsTheCurrentOneAndEndsTheCycle) {
    engine::LogCapture log;
    ui->SubmitLogin("ala", "x");
    AnswerLogin(0, Token(10, 100, "a1", "r1"));
    Run(9.25);
    ASSERT_EQ(Refreshes(), 1U);
    // A default-made token stands for an answer with no access token. The session keeps a1 and
    // schedules nothing more, so the 60 s run below sees no retry.
    AnswerRefresh(common::SessionToken());
    EXPECT_TRUE(log.Contains("The refresh answer carries no access token"));
    EXPECT_EQ(Header(), "Bearer a1");
    Run(60);
    EXPECT_EQ(Refreshes(), 1U);
}

}  // namespace
}  // namespace app
