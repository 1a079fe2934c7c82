// The client's network subsystem, with the request configurations shipped in
// content/, against the real reference server over loopback: every request
// type a game's road takes, from the version check to the reward's icon.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/NetworkSystem/Data/RequestBuilder.h"
#include "common/WireRecords.h"
#include "engine/image/Png.h"
#include "engine/image/Sprite.h"
#include "engine/net/CurlHttpClient.h"
#include "tests/app/NetworkSystem/NetworkTestWorld.h"
#include "tests/server/support/TestServer.h"

namespace {

using app::RequestBuilder;
using app::RequestType;
using common::GameType;

// Plays the client's request chain against a server the fixture seeds with one user, a place for
// games, a reward rule and that reward's icon file. Each test builds its own client world on the
// shared HTTP client and runs frames until an expected outcome shows. In the first test each
// reply's callback records a line in the journal and sends the next request, so the journal is
// both the result to compare and the trace printed on failure. The second test watches the error
// presenter instead.
struct ClientServerTest : ::testing::Test {
    server::test::TestServer server{server::test::Backend::Sqlite};
    engine::CurlHttpClient client;
    std::vector<std::string> journal;

    ClientServerTest() {
        server.Administer().AddUser("ala", "Zażółć gęślą jaźń 1");
        server.AddLocationsAt(52.25, 21.0);
        // The result posted later carries 30, above this rule's 10, and the test then expects
        // exactly one reward. The file name must match the icon saved below.
        server.Administer().AddRewardRule({"", GameType::Memo, 10, "Złoty puchar", "gold.png"});
        std::filesystem::create_directories(server.DataDir() / "icons");
        // The sides differ, 6 by 4, so a swap of width and height anywhere between this file and
        // the sprite would change the journal's "icon 6x4".
        EXPECT_TRUE(engine::SavePng(engine::Texture(6, 4, {255, 200, 0, 255}),
                                    (server.DataDir() / "icons" / "gold.png").string()));
    }
};

TEST_F(ClientServerTest, AGamesRoadFromVersionToRewardIcon) {
    app::test::NetworkTestWorld net(client, server.BaseUrl());
    auto& sender = *net.connection;
    bool finished = false;

    // The steps are defined last first, because each lambda captures the one it calls by reference
    // and that one must already exist. They run from bottom to top: playability, start, result,
    // rewards, icon. The captured locals stay alive because the callbacks run inside FramesUntil
    // below.
    auto fetchIcon = [&](const std::string& imageUrl) {
        sender.SendRequest(RequestBuilder()
                               .OfType(RequestType::GetRewardIcon)
                               .WithPayload(imageUrl)
                               .WithCompletionCallback<engine::Sprite>([&](engine::Sprite icon) {
                                   journal.push_back("icon " + std::to_string(icon.GetRect().width) + "x" +
                                                     std::to_string(icon.GetRect().height));
                                   finished = true;
                               })
                               .Build());
    };
    auto fetchRewards = [&] {
        sender.SendRequest(RequestBuilder()
                               .OfType(RequestType::GetRewards)
                               .WithCompletionCallback<common::RewardsResponse>([&](common::RewardsResponse r) {
                                   // A failed ASSERT leaves only this lambda. No icon is fetched
                                   // then, `finished` stays false, and the test fails at its wait
                                   // instead of reading a reward that is not there.
                                   ASSERT_EQ(r.Rewards().size(), 1U);
                                   journal.push_back("reward " + r.Rewards()[0].Name());
                                   fetchIcon(r.Rewards()[0].ImageUrl());
                               })
                               .Build());
    };
    auto postResult = [&](const std::string& gameId) {
        sender.SendRequest(RequestBuilder()
                               .OfType(RequestType::ProcessGameResult)
                               .WithPayload(common::GameResultPayload(gameId, 61.5F, 30))
                               .WithErrorCallback([&] { journal.push_back("result failed"); })
                               .Build());
        // Sent right behind the result without waiting for its completion, so the one reward
        // expected above depends on the server having handled the result first.
        fetchRewards();
    };
    auto startGame = [&] {
        sender.SendRequest(RequestBuilder()
                               .OfType(RequestType::StartGame)
                               .WithPayload(common::StartGamePayload(GameType::Memo, 52.25F, 21.0F))
                               .WithCompletionCallback<common::StartGameResponse>([&](common::StartGameResponse r) {
                                   // An empty id is recorded and the chain goes on; the journal
                                   // comparison at the end then reports it.
                                   journal.push_back(r.GameId().empty() ? "no game" : "game started");
                                   postResult(r.GameId());
                               })
                               .Build());
    };
    auto checkPlayability = [&] {
        sender.SendRequest(RequestBuilder()
                               .OfType(RequestType::CheckPlayability)
                               .WithPayload(common::PlayabilityPayload(GameType::Memo, 52.25F, 21.0F))
                               .WithCompletionCallback<common::PlayabilityResponse>([&](common::PlayabilityResponse r) {
                                   journal.push_back(r.CanPlay() ? "playable" : "not playable");
                                   startGame();
                               })
                               .Build());
    };
    sender.SendRequest(RequestBuilder()
                           .OfType(RequestType::Version)
                           .WithCompletionCallback<common::GetVersionResponse>([&](common::GetVersionResponse r) {
                               journal.push_back("version " + r.Version());
                           })
                           .Build());
    // Sent without waiting for the version reply, yet the journal must list the version first, so
    // the order of the two replies is checked too.
    sender.SendRequest(RequestBuilder()
                           .OfType(RequestType::Login)
                           .WithPayload(common::LoginPayload("ala", "Zażółć gęślą jaźń 1"))
                           .WithCompletionCallback<common::LoginResponse>([&](common::LoginResponse r) {
                               const auto& token = r.TokenData();
                               journal.push_back("logged in as " + token.TokenType());
                               // Must be set before the next step, so that the requests after the
                               // login can carry the token.
                               net.authorizer->header = token.TokenType() + " " + token.AccessToken();
                               checkPlayability();
                           })
                           .Build());

    ASSERT_TRUE(net.FramesUntil([&] { return finished; })) << ::testing::PrintToString(journal);
    EXPECT_EQ(journal, (std::vector<std::string>{"version 1.0.0", "logged in as Bearer", "playable", "game started",
                                                 "reward Złoty puchar", "icon 6x4"}));
    EXPECT_TRUE(net.presenter->errors.empty());
    EXPECT_EQ(net.presenter->counts.back(), 0) << "the loading indicator ends at zero";
}

TEST_F(ClientServerTest, AWrongPasswordReachesTheErrorPresenterWithTheServersCode) {
    app::test::NetworkTestWorld net(client, server.BaseUrl());
    bool loggedIn = false;
    net.connection->SendRequest(RequestBuilder()
                                    .OfType(RequestType::Login)
                                    .WithPayload(common::LoginPayload("ala", "wrong"))
                                    .WithCompletionCallback<common::LoginResponse>(
                                        [&](common::LoginResponse) { loggedIn = true; })
                                    .Build());
    // Waits for the error, since a refused login should never run the completion callback;
    // `loggedIn` is there to show that it did not.
    ASSERT_TRUE(net.FramesUntil([&] { return !net.presenter->errors.empty(); }));
    EXPECT_FALSE(loggedIn);
    EXPECT_EQ(net.presenter->errors[0], (app::test::PresentedError{RequestType::Login, 401}));
}

}  // namespace
