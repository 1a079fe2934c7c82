// The mock senders answer inside SendRequest, through the typed wrapper.

#include <gtest/gtest.h>

#include "app/NetworkSystem/Data/RequestBuilder.h"
#include "app/ReferencesSystem/ReferencesParent.h"
#include "app/ResponsingSystem/Mocks/ErrorMocker.h"
#include "app/ResponsingSystem/Mocks/GamesMocker.h"
#include "app/ResponsingSystem/Mocks/LoginMocker.h"
#include "app/ResponsingSystem/Mocks/RewardsMocker.h"
#include "app/ResponsingSystem/RegisterResponsingComponents.h"
#include "common/WireRecords.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/image/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "fixtures/RecordingErrorPresenter.h"
#include "fixtures/SetField.h"

namespace app {
namespace {

using common::GameType;

// Builds a request whose completion callback stores the typed answer in the given optional. An
// optional that is still empty after sending means the mock gave no answer. The callback holds it
// by reference, so it has to outlive the request's use. Since the tests read the optional right
// after SendRequest, an answer given later would count as none.
template <class T>
Request Expecting(RequestType type, std::optional<T>& answer, RequestPayload payload = {}) {
    return RequestBuilder()
        .OfType(type)
        .WithPayload(std::move(payload))
        .WithCompletionCallback<T>([&answer](T value) { answer = std::move(value); })
        .Build();
}

TEST(GamesMocker, AnswersPlayabilityAndStartAtOnceAndOnlyLogsResults) {
    engine::LogCapture log;
    GamesMocker mock;
    std::optional<common::PlayabilityResponse> playability;
    // The mock refuses play until told otherwise and repeats the game type of the payload. An
    // empty optional never equals a value, so the comparison also proves that an answer came.
    mock.SendRequest(Expecting(RequestType::CheckPlayability, playability,
                               common::PlayabilityPayload(GameType::Packages, 52, 21)));
    EXPECT_EQ(playability, common::PlayabilityResponse(false, GameType::Packages));

    fixtures::SetField(mock, "canPlay", true);
    // The optional still holds the previous answer here. Both the game type and the verdict differ
    // from it, so a stale value could not pass.
    mock.SendRequest(Expecting(RequestType::CheckPlayability, playability, common::PlayabilityPayload(GameType::Quiz, 0, 0)));
    EXPECT_EQ(playability, common::PlayabilityResponse(true, GameType::Quiz));

    std::optional<common::StartGameResponse> start;
    mock.SendRequest(Expecting(RequestType::StartGame, start, common::StartGamePayload(GameType::Memo, 0, 0)));
    ASSERT_TRUE(start);
    // The started game has an empty ID, which the result request below passes on as it is.
    EXPECT_EQ(start->GameId(), "");
    EXPECT_EQ(start->GameType(), GameType::Memo);

    int failures = 0;
    // A game result is only written to the log. The request carries an error callback to show that
    // the mock does not report it as failed.
    mock.SendRequest(RequestBuilder()
                         .OfType(RequestType::ProcessGameResult)
                         .WithPayload(common::GameResultPayload(start->GameId(), 10, 5))
                         .WithErrorCallback([&] { ++failures; })
                         .Build());
    EXPECT_TRUE(log.Contains("Sending result", engine::LogLevel::Plain));
    EXPECT_EQ(failures, 0);

    // A request type the mock has no answer for leaves the optional empty.
    std::optional<common::GetVersionResponse> version;
    mock.SendRequest(Expecting(RequestType::Version, version));
    EXPECT_FALSE(version);
}

TEST(LoginMocker, AnswersLoginAndRefreshFromItsRecords) {
    LoginMocker mock;
    // Distinct tokens, so an answer taken from the wrong record shows.
    const common::SessionToken loginToken(60.5f, 3600, "login-refresh", "login-access", "Bearer");
    const common::SessionToken refreshToken(30.25f, 1800, "next-refresh", "next-access", "Bearer");
    fixtures::SetField(mock, "loginResponse", common::LoginResponse("u1", loginToken));
    fixtures::SetField(mock, "refreshSessionResponse", common::LoginResponse("u2", refreshToken));

    std::optional<common::LoginResponse> login;
    // The credentials sent have no bearing on the answer, which is the stored record.
    mock.SendRequest(Expecting(RequestType::Login, login, common::LoginPayload("a", "b")));
    EXPECT_EQ(login, common::LoginResponse("u1", loginToken));
    std::optional<common::RefreshSessionResponse> refresh;
    // The request carries the login token, yet the answer must hold the refresh record's user and
    // token, so the mock does not echo what it was sent.
    mock.SendRequest(Expecting(RequestType::RefreshSession, refresh, common::RefreshSessionPayload(loginToken)));
    EXPECT_EQ(refresh, common::RefreshSessionResponse("u2", refreshToken));
    std::optional<common::RewardsResponse> rewards;
    mock.SendRequest(Expecting(RequestType::GetRewards, rewards));
    EXPECT_FALSE(rewards);
}

TEST(RewardsMocker, ListsItsOneRewardWhenToldAndAnswersIconsWithABlankPicture) {
    RewardsMocker mock;
    std::optional<common::RewardsResponse> rewards;
    // Without the flag the mock still answers, but with an empty list. The ASSERT separates that
    // from no answer at all.
    mock.SendRequest(Expecting(RequestType::GetRewards, rewards));
    ASSERT_TRUE(rewards);
    EXPECT_TRUE(rewards->Rewards().empty());

    const common::RewardResponse cup("1", "gold-cup", "2026-12-22T23:10:05", "/icons/gold-cup.png");
    // The flag and the record are both needed: the flag decides whether a reward is listed, the
    // record which one.
    fixtures::SetField(mock, "shouldSendRewardResponse", true);
    fixtures::SetField(mock, "rewardResponse", cup);
    mock.SendRequest(Expecting(RequestType::GetRewards, rewards));
    EXPECT_EQ(rewards->Rewards(), std::vector<common::RewardResponse>{cup});

    std::optional<engine::Sprite> icon;
    mock.SendRequest(Expecting(RequestType::GetRewardIcon, icon, "/icons/gold-cup.png"));
    ASSERT_TRUE(icon);
    // The blank picture is 100 by 100 pixels with its pivot in the middle. At 100 pixels per unit
    // it covers one unit each way.
    EXPECT_EQ(icon->GetRect(), (engine::PixelRect{0, 0, 100, 100}));
    EXPECT_EQ(icon->Pivot(), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(icon->PixelsPerUnit(), 100.0f);
}

TEST(ErrorMocker, PassesErrorsToThePresenterOfItsGroup) {
    engine::VirtualClock clock;
    engine::World world(clock, 1);
    engine::Scene& scene = world.CreateScene("Debug");
    engine::SceneObject& presenters = scene.CreateRoot("Presenters");
    presenters.AddComponent<ReferencesParent>("PRESENTERS");
    auto& presenter = presenters.AddComponent<fixtures::RecordingErrorPresenter>();
    // The mock stands on a root object of its own, so it can reach the presenter only through the
    // group ID and not through its own children.
    auto& mock = scene.CreateRoot("Debug").AddComponent<ErrorMocker>();
    fixtures::SetField(mock, "presentersParentId", std::string("PRESENTERS"));
    // The group, the presenter and the mock's group ID are in place before the scene is activated
    // and stepped, so a lookup made at start can already succeed.
    world.Activate(scene);
    world.Step();

    mock.PresentError(RequestType::StartGame, 403);
    // Comparing the whole list shows that the error arrived exactly once, with its type and code
    // unchanged.
    EXPECT_EQ(presenter.presented, (std::vector<std::pair<RequestType, std::int64_t>>{{RequestType::StartGame, 403}}));
}

TEST(MockSenders, DesignerDataOfTheMocksLoadsFromASceneFile) {
    engine::VirtualClock clock;
    engine::World world(clock, 1);
    engine::ComponentRegistry registry;
    // Building the scene turns type names into components, so the mocks must be registered first.
    RegisterNetworkComponents(registry);
    engine::SceneManager scenes(world, registry, MARKERPLAY_SOURCE_DIR "/content");
    // The three mocks share one object and are told apart by their type. The refresh record leaves
    // out its tokenData, which must not stop the scene from loading.
    const auto file = nlohmann::json::parse(R"({"objects": [{"name": "Mocks", "components": [
        {"type": "LoginMocker",
         "loginResponse": {"userId": "u1", "tokenData": {"accessTokenExpiresIn": 90.5, "refreshTokenExpiresIn": 600,
                           "refreshToken": "r", "accessToken": "a", "tokenType": "Bearer"}},
         "refreshSessionResponse": {"userId": "u2"}},
        {"type": "RewardsMocker", "shouldSendRewardResponse": true,
         "rewardResponse": {"id": "1", "name": "gold-cup", "wonDate": "2026-12-22T23:10:05", "imageUrl": "/icons/gold-cup.png"}},
        {"type": "GamesMocker", "canPlay": true}]}]})");
    // The scene is built from the parsed text and is neither activated nor stepped, so the mocks
    // have to answer from their loaded fields alone.
    auto scene = scenes.Build("Mocks", "inline", file);
    ASSERT_TRUE(scene) << scene.Failure().Text();
    engine::SceneObject* mocks = scene.Value()->Find("Mocks");
    ASSERT_NE(mocks, nullptr);

    std::optional<common::LoginResponse> login;
    mocks->GetComponent<LoginMocker>()->SendRequest(Expecting(RequestType::Login, login));
    // The constructor takes the refresh token before the access token, so "r" and "a" land in
    // their places only if the JSON keys were matched to the right fields.
    EXPECT_EQ(login, common::LoginResponse("u1", common::SessionToken(90.5f, 600, "r", "a", "Bearer")));
    std::optional<common::RewardsResponse> rewards;
    mocks->GetComponent<RewardsMocker>()->SendRequest(Expecting(RequestType::GetRewards, rewards));
    ASSERT_TRUE(rewards);
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(rewards->Rewards().size(), 1u);
    EXPECT_EQ(rewards->Rewards()[0].Name(), "gold-cup");
    std::optional<common::PlayabilityResponse> playability;
    mocks->GetComponent<GamesMocker>()->SendRequest(
        Expecting(RequestType::CheckPlayability, playability, common::PlayabilityPayload(common::GameType::Memo, 0, 0)));
    EXPECT_EQ(playability, common::PlayabilityResponse(true, common::GameType::Memo));
}

}  // namespace
}  // namespace app
