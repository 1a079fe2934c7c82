// The network subsystem against a real HTTP server on 127.0.0.1: what each
// request type puts on the wire, and how answers and failures come back.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "app/NetworkSystem/Data/RequestBuilder.h"
#include "common/WireCodec.h"
#include "common/WireRecords.h"
#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "engine/image/Sprite.h"
#include "engine/net/CurlHttpClient.h"
#include "fixtures/LoopbackHttpServer.h"
#include "tests/app/NetworkSystem/NetworkTestWorld.h"

namespace app::test {
namespace {

using common::GameType;

// Gives each test its own server, client and canned answers. The route handlers run on the
// server's threads while the test drives frames on its own, so the answers a test may change are
// either atomic or guarded by the mutex.
class NetworkConnectionHttpTest : public testing::Test {
protected:
    void SetUp() override {
        // A local of SetUp, so the handlers capture it by value: they run after SetUp has
        // returned. Members are reached through this instead, which lets a test change an answer
        // once the server is running.
        auto json = [](httplib::Response& response, const std::string& body) {
            response.set_content(body, "application/json");
        };
        auto& routes = server.Routes();
        routes.Get("/api/version", [=](const httplib::Request&, httplib::Response& r) { json(r, R"({"version":"1.0.0"})"); });
        routes.Post("/api/login", [=, this](const httplib::Request&, httplib::Response& r) {
            const std::lock_guard lock(mutex);
            json(r, loginBody);
        });
        routes.Post("/api/session/refresh", [=](const httplib::Request&, httplib::Response& r) {
            json(r, common::ToJsonText(common::RefreshSessionResponse("u1", Token())));
        });
        // Decodes the body and sends its game type back, so the answer shows that the payload
        // arrived in a form the shared codec can read.
        routes.Post("/api/games/playability", [=](const httplib::Request& q, httplib::Response& r) {
            const auto payload = common::FromJsonText<common::PlayabilityPayload>(q.body);
            json(r, common::ToJsonText(common::PlayabilityResponse(true, payload.Value().GameType())));
        });
        routes.Post("/api/games/start", [=](const httplib::Request&, httplib::Response& r) {
            json(r, R"({"gameType":2,"gameId":"0123abcd"})");
        });
        routes.Post("/api/games/result", [=, this](const httplib::Request&, httplib::Response& r) {
            // Read at the time of the request, so a test can choose the status after SetUp has
            // registered the route.
            r.status = resultStatus;
            json(r, "{}");
        });
        routes.Get("/api/rewards", [=, this](const httplib::Request&, httplib::Response& r) {
            r.status = rewardsStatus;
            json(r, R"({"rewards":[{"id":"7","name":"gold-cup","wonDate":"2026-12-22T23:10:05","imageUrl":"/icons/gold-cup.png"}]})");
        });
        routes.Get("/icons/gold-cup.png", [](const httplib::Request&, httplib::Response& r) {
            // Width and height differ, so swapped sides would show up in the sprite's size.
            const auto png = engine::EncodePng(engine::Texture(6, 4, {200, 150, 0, 255}));
            r.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        server.Start();
    }

    // The refresh and access tokens have different texts, so a test can tell which of the two came
    // back.
    static common::SessionToken Token() { return common::SessionToken(900.5f, 2592000, "refresh-1", "access-1", "Bearer"); }

    fixtures::LoopbackHttpServer server;
    engine::CurlHttpClient client;
    // Guards loginBody, which a handler reads on a server thread and a test may replace between
    // requests.
    std::mutex mutex;
    std::string loginBody = common::ToJsonText(common::LoginResponse("u1", Token()));
    // Atomic because the test thread writes these statuses and a server thread reads them.
    std::atomic<int> resultStatus = 200;
    std::atomic<int> rewardsStatus = 200;
};

// Queues the eight requests before a frame has run, then drives frames until the last answer is
// handled. Checks both directions: what the callbacks received, and what the server saw on the
// wire.
TEST_F(NetworkConnectionHttpTest, EveryRequestTypeGoesOutAsConfiguredAndItsAnswerComesBack) {
    NetworkTestWorld net(client, server.Address());
    std::vector<std::string> answers;
    auto& sender = *net.connection;
    sender.SendRequest(RequestBuilder()
                           .OfType(RequestType::Version)
                           .WithCompletionCallback<common::GetVersionResponse>(
                               [&](common::GetVersionResponse r) { answers.push_back("version " + r.Version()); })
                           .Build());
    // The password holds a space and a Polish letter. Both must arrive unchanged as UTF-8 inside
    // the JSON body, not as escape sequences.
    sender.SendRequest(RequestBuilder()
                           .OfType(RequestType::Login)
                           .WithPayload(common::LoginPayload("jan", "tajne hasło"))
                           .WithCompletionCallback<common::LoginResponse>([&](common::LoginResponse r) {
                               answers.push_back("login " + r.TokenData().AccessToken());
                           })
                           .Build());
    // Built from the whole token, yet only the refresh token goes into the body, as the expected
    // row for this request shows.
    sender.SendRequest(RequestBuilder()
                           .OfType(RequestType::RefreshSession)
                           .WithPayload(common::RefreshSessionPayload(Token()))
                           .WithCompletionCallback<common::RefreshSessionResponse>([&](common::RefreshSessionResponse r) {
                               answers.push_back("refresh " + r.SessionToken().RefreshToken());
                           })
                           .Build());
    // 52.25 and 21.0 are exact as floats, so their JSON text can be compared literally. A value
    // such as 52.1 could come out with extra digits.
    sender.SendRequest(RequestBuilder()
                           .OfType(RequestType::CheckPlayability)
                           .WithPayload(common::PlayabilityPayload(GameType::Memo, 52.25f, 21.0f))
                           .WithCompletionCallback<common::PlayabilityResponse>([&](common::PlayabilityResponse r) {
                               answers.push_back("playable " + std::to_string(static_cast<int>(r.GameType())));
                           })
                           .Build());
    sender.SendRequest(RequestBuilder()
                           .OfType(RequestType::StartGame)
                           .WithPayload(common::StartGamePayload(GameType::Memo, 52.25f, 21.0f))
                           .WithCompletionCallback<common::StartGameResponse>(
                               [&](common::StartGameResponse r) { answers.push_back("game " + r.GameId()); })
                           .Build());
    // Has only an error callback, so success adds nothing. That is why eight requests give seven
    // answers.
    sender.SendRequest(RequestBuilder()
                           .OfType(RequestType::ProcessGameResult)
                           .WithPayload(common::GameResultPayload("0123abcd", 61.5f, 12))
                           .WithErrorCallback([&] { answers.push_back("result failed"); })
                           .Build());
    sender.SendRequest(RequestBuilder()
                           .OfType(RequestType::GetRewards)
                           .WithCompletionCallback<common::RewardsResponse>([&](common::RewardsResponse r) {
                               answers.push_back("rewards " + r.Rewards().at(0).ImageUrl());
                           })
                           .Build());
    // The payload of an icon request is the path to fetch, here the one the rewards answer lists,
    // and the callback gets a finished sprite rather than a decoded record.
    sender.SendRequest(RequestBuilder()
                           .OfType(RequestType::GetRewardIcon)
                           .WithPayload(std::string("/icons/gold-cup.png"))
                           .WithCompletionCallback<engine::Sprite>([&](engine::Sprite s) {
                               answers.push_back("icon " + std::to_string(s.GetRect().width) + "x" +
                                                 std::to_string(s.GetRect().height) + " pivot " +
                                                 std::to_string(s.Pivot().x) + "," + std::to_string(s.Pivot().y) +
                                                 " ppu " + std::to_string(s.PixelsPerUnit()));
                           })
                           .Build());

    // Both conditions are needed: the server records the eighth request before its answer has
    // travelled back, and the connection stays busy until that answer is handled.
    ASSERT_TRUE(net.FramesUntil([&] { return server.Received().size() == 8 && !net.connection->IsBusy(); }));

    // The order matches the order of sending, since a request goes out only after the one before
    // it is finished.
    EXPECT_EQ(answers, (std::vector<std::string>{"version 1.0.0", "login access-1", "refresh refresh-1", "playable 2",
                                                 "game 0123abcd", "rewards /icons/gold-cup.png",
                                                 "icon 6x4 pivot 0.500000,0.500000 ppu 100.000000"}));
    struct Sent {
        const char* method;
        const char* path;
        std::string body;
        bool authorized;
    };
    // Bodies are compared as text, so the order of the JSON keys and the form of the numbers count
    // too. A renamed or moved field in a wire record has to be changed here as well.
    const std::vector<Sent> expected = {
        {"GET", "/api/version", "", false},
        {"POST", "/api/login", R"({"login":"jan","password":"tajne hasło"})", false},
        {"POST", "/api/session/refresh", R"({"refreshToken":"refresh-1"})", false},
        {"POST", "/api/games/playability", R"({"gameType":2,"latitude":52.25,"longitude":21.0})", true},
        {"POST", "/api/games/start", R"({"gameType":2,"latitude":52.25,"longitude":21.0})", true},
        {"POST", "/api/games/result", R"({"gameId":"0123abcd","playTime":61.5,"score":12})", true},
        {"GET", "/api/rewards", "", true},
        {"GET", "/icons/gold-cup.png", "", false},
    };
    const auto received = server.Received();
    // Indexing received is covered by the wait above, which ended only once eight requests had
    // arrived.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].path);
        EXPECT_EQ(received[i].method, expected[i].method);
        EXPECT_EQ(received[i].path, expected[i].path);
        EXPECT_EQ(received[i].body, expected[i].body);
        // The test authorizer supplies this header value, and it may appear just on the request
        // types configured to need authorization.
        EXPECT_EQ(received[i].Header("Authorization"), expected[i].authorized ? "Bearer secret-token" : "");
        // The icon is the last row. The other requests carry the JSON content type, the GET ones
        // included.
        const bool isIcon = i == expected.size() - 1;
        EXPECT_EQ(received[i].Header("Content-Type"), isIcon ? "" : "application/json");
    }
    EXPECT_TRUE(net.presenter->errors.empty());
    // Every request was sent alone: the count rises to 1 and falls to 0, except
    // for the first dispatch, which saw the other seven waiting.
    EXPECT_EQ(net.presenter->counts.front(), 8);
    EXPECT_EQ(net.presenter->counts.back(), 0);
}

TEST_F(NetworkConnectionHttpTest, HttpErrorsAndRefusedConnectionsReachTheErrorPresenterAndCallback) {
    // Set before a request is sent, so both routes answer with a failure from the start.
    resultStatus = 500;
    rewardsStatus = 404;
    int resultFailures = 0;
    bool rewardsAnswered = false;
    {
        // The blocks keep the two worlds apart: the first is destroyed before the second, with its
        // own presenter, is built.
        NetworkTestWorld net(client, server.Address());
        net.connection->SendRequest(RequestBuilder()
                                        .OfType(RequestType::ProcessGameResult)
                                        .WithPayload(common::GameResultPayload("g", 1, 1))
                                        .WithErrorCallback([&] { ++resultFailures; })
                                        .Build());
        net.connection->SendRequest(RequestBuilder()
                                        .OfType(RequestType::GetRewards)
                                        .WithCompletionCallback<common::RewardsResponse>(
                                            [&](common::RewardsResponse) { rewardsAnswered = true; })
                                        .Build());
        // Waits for both failures, so the second request must go out even though the first one
        // failed.
        ASSERT_TRUE(net.FramesUntil([&] { return net.presenter->errors.size() == 2; }));
        // An answer with an HTTP error status is presented with that status as its code.
        EXPECT_EQ(net.presenter->errors, (std::vector<PresentedError>{{RequestType::ProcessGameResult, 500},
                                                                      {RequestType::GetRewards, 404}}));
    }
    {
        // Nobody listens on this port, so the connection is refused and no HTTP status exists. The
        // error is then presented with code 0.
        const std::string closed = "http://127.0.0.1:" + std::to_string(fixtures::ClosedLoopbackPort());
        NetworkTestWorld net(client, closed);
        net.connection->SendRequest(RequestBuilder()
                                        .OfType(RequestType::ProcessGameResult)
                                        .WithPayload(common::GameResultPayload("g", 1, 1))
                                        .WithErrorCallback([&] { ++resultFailures; })
                                        .Build());
        ASSERT_TRUE(net.FramesUntil([&] { return !net.presenter->errors.empty(); }));
        EXPECT_EQ(net.presenter->errors, (std::vector<PresentedError>{{RequestType::ProcessGameResult, 0}}));
    }
    // One call for the 500 answer and one for the refused connection.
    EXPECT_EQ(resultFailures, 2);
    // The 404 reached the presenter even though that request had no error callback, and its
    // completion callback stayed silent.
    EXPECT_FALSE(rewardsAnswered);
}

// A 200 answer whose body cannot be used is neither a success nor a presented error: it is logged,
// no callback runs, and the queue moves on.
TEST_F(NetworkConnectionHttpTest, SuccessBodyThatDoesNotParseIsLoggedAndTheNextRequestStillGoesOut) {
    engine::LogCapture log;
    NetworkTestWorld net(client, server.Address());
    int loggedIn = 0;
    bool versionAnswered = false;
    // Both callbacks raise the same counter, so a final 0 proves that neither of them ran. The
    // request is kept in a variable because it is sent twice.
    const Request login = RequestBuilder()
                              .OfType(RequestType::Login)
                              .WithPayload(common::LoginPayload("jan", "x"))
                              .WithCompletionCallback<common::LoginResponse>([&](common::LoginResponse) { ++loggedIn; })
                              .WithErrorCallback([&] { ++loggedIn; })
                              .Build();
    // No request has gone out yet, so no handler can be reading the body and the lock is not
    // needed here.
    loginBody = "";
    net.connection->SendRequest(login);
    // The first login must be finished before the body is swapped, or it might be answered with
    // the second text.
    ASSERT_TRUE(net.FramesUntil([&] { return server.Received().size() == 1 && !net.connection->IsBusy(); }));
    {
        const std::lock_guard lock(mutex);
        loginBody = "<html>Bad gateway</html>";
    }
    net.connection->SendRequest(login);
    // Queued behind the failing login, so its answer shows that the connection became free again.
    net.connection->SendRequest(RequestBuilder()
                                    .OfType(RequestType::Version)
                                    .WithCompletionCallback<common::GetVersionResponse>(
                                        [&](common::GetVersionResponse) { versionAnswered = true; })
                                    .Build());
    ASSERT_TRUE(net.FramesUntil([&] { return versionAnswered; }));

    EXPECT_EQ(loggedIn, 0);
    EXPECT_TRUE(net.presenter->errors.empty());
    // Two different reasons are expected, one per login: a body with nothing in it, and text that
    // is not JSON.
    EXPECT_TRUE(log.Contains("The response to Login was not handled: empty body", engine::LogLevel::Plain));
    EXPECT_TRUE(log.Contains("The response to Login was not handled: not valid JSON", engine::LogLevel::Plain));
}

TEST_F(NetworkConnectionHttpTest, IconPathThatLeavesTheServerIsNeverRequested) {
    engine::LogCapture log;
    NetworkTestWorld net(client, server.Address());
    bool answered = false;
    // An icon URL is the server address followed directly by this path. A leading @ would turn the
    // address into user information and make the text after it the host; a leading dot or colon
    // would likewise alter the host or port part. The line break in the third path would add a
    // header line.
    for (const char* path : {"@evil.example/icons/x.png", ".evil.example/x.png", "/icons/x.png\r\nX-Injected: 1",
                             ":1/x.png"}) {
        net.connection->SendRequest(RequestBuilder()
                                        .OfType(RequestType::GetRewardIcon)
                                        .WithPayload(std::string(path))
                                        .WithCompletionCallback<engine::Sprite>([&](engine::Sprite) { answered = true; })
                                        .Build());
    }
    // Nothing is supposed to arrive, so there is no condition to wait for. Ten frames are more
    // than the four that the queue needs to drop one request per frame.
    for (int frame = 0; frame < 10; ++frame) {
        net.Frame();
    }
    EXPECT_FALSE(answered);
    EXPECT_TRUE(server.Received().empty());
    // A dropped request is already gone when the count is told, so four requests give 3, 2, 1, 0
    // rather than starting at 4.
    EXPECT_EQ(net.presenter->counts, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_TRUE(log.Contains("Request GetRewardIcon was not sent: the path leads away from the server address"));
    // This message belongs to the path with the line break; the one above covers paths that would
    // change the host or port.
    EXPECT_TRUE(log.Contains("Request GetRewardIcon was not sent: the path holds control characters"));
}

TEST_F(NetworkConnectionHttpTest, AuthorizationHeaderThatWouldSplitTheRequestIsNeverSent) {
    engine::LogCapture log;
    NetworkTestWorld net(client, server.Address());
    // The line break would end the header early and start a second one, so the request has to be
    // dropped before it reaches the client.
    net.authorizer->header = "Bearer secret\r\nX-Injected: 1";
    net.connection->SendRequest(RequestBuilder().OfType(RequestType::GetRewards).Build());
    for (int frame = 0; frame < 5; ++frame) {
        net.Frame();
    }
    EXPECT_TRUE(server.Received().empty());
    // One request, dropped on its first dispatch, leaves a single count of 0.
    EXPECT_EQ(net.presenter->counts, (std::vector<int>{0}));
    EXPECT_TRUE(log.Contains("Request GetRewards was not sent: the value of header Authorization holds a line break"));
    // The log may name the header but not repeat its value, which can hold a credential.
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.text.find("secret"), std::string::npos) << entry.text;
    }
}

}  // namespace
}  // namespace app::test
