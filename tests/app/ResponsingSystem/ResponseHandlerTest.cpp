// The response handler's branches on finished exchanges built by hand, and
// the parser registry behind it.

#include <gtest/gtest.h>

#include "app/NetworkSystem/Data/RequestBuilder.h"
#include "app/ResponsingSystem/ResponseHandler.h"
#include "app/ResponsingSystem/ResponseParsers/ResponseParsersFactory.h"
#include "common/WireRecords.h"
#include "engine/core/Log.h"
#include "engine/image/Sprite.h"

namespace app {
namespace {

engine::HttpExchange Finished(std::int64_t status, std::string body,
                              engine::HttpResponseKind kind = engine::HttpResponseKind::Text) {
    engine::HttpExchange exchange("http://game.test/x", "GET", kind);
    exchange.CompleteWithResponse(status, std::move(body));
    return exchange;
}

TEST(ResponseHandler, AnswerLackingKeysReachesTheCallbackWithThoseFieldsUnset) {
    ResponseHandler handler;
    std::optional<common::LoginResponse> got;
    const Request request = RequestBuilder()
                                .OfType(RequestType::Login)
                                .WithCompletionCallback<common::LoginResponse>([&](common::LoginResponse r) { got = r; })
                                .Build();
    handler.HandleResponse(Finished(200, R"({"tokenData":{"accessToken":"a"},"extra":1})"), request);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->UserId(), "");
    EXPECT_EQ(got->TokenData().AccessToken(), "a");
    EXPECT_EQ(got->TokenData().AccessTokenExpiresIn(), 0.0f);
}

TEST(ResponseHandler, WithoutCompletionCallbackTheBodyIsNeverParsed) {
    engine::LogCapture log;
    ResponseHandler handler;
    int failures = 0;
    const Request result =
        RequestBuilder().OfType(RequestType::ProcessGameResult).WithErrorCallback([&] { ++failures; }).Build();
    handler.HandleResponse(Finished(200, "not json at all"), result);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(ResponseParsersFactory::IsInitialized());
}

TEST(ResponseHandler, SpriteExpectedFromATextExchangeIsLoggedAndNothingCalled) {
    engine::LogCapture log;
    ResponseHandler handler;
    bool called = false;
    const Request icon = RequestBuilder()
                             .OfType(RequestType::GetRewardIcon)
                             .WithCompletionCallback<engine::Sprite>([&](engine::Sprite) { called = true; })
                             .Build();
    handler.HandleResponse(Finished(200, "{}"), icon);
    handler.HandleResponse(Finished(200, "GIF89a", engine::HttpResponseKind::Picture), icon);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains("The response to GetRewardIcon was not handled: a sprite was expected but the request "
                             "was not an image request",
                             engine::LogLevel::Plain));
    EXPECT_TRUE(log.Contains("The response to GetRewardIcon was not handled: the downloaded body is not a PNG picture"));
}

TEST(ResponseHandler, APictureThatDoesNotDecodeEndsItsRequestThroughTheErrorCallback) {
    engine::LogCapture log;
    ResponseHandler handler;
    int completions = 0;
    int failures = 0;
    const Request icon = RequestBuilder()
                             .OfType(RequestType::GetRewardIcon)
                             .WithCompletionCallback<engine::Sprite>([&](engine::Sprite) { ++completions; })
                             .WithErrorCallback([&] { ++failures; })
                             .Build();
    handler.HandleResponse(Finished(200, "GIF89a", engine::HttpResponseKind::Picture), icon);
    EXPECT_EQ(failures, 1);
    handler.HandleResponse(Finished(200, "{}"), icon);
    EXPECT_EQ(failures, 1) << "a text exchange for a picture is a configuration fault, not the picture's end";
    EXPECT_EQ(completions, 0);
}

TEST(ResponseHandler, FailedExchangeBodyIsIgnoredAndOnlyTheErrorPathRuns) {
    engine::LogCapture log;
    ResponseHandler handler;
    int completions = 0;
    int failures = 0;
    const Request request = RequestBuilder()
                                .OfType(RequestType::ProcessGameResult)
                                .WithCompletionCallback<common::GetVersionResponse>(
                                    [&](common::GetVersionResponse) { ++completions; })
                                .WithErrorCallback([&] { ++failures; })
                                .Build();
    handler.HandleResponse(Finished(500, R"({"version":"1"})"), request);
    engine::HttpExchange refused("http://game.test/x", "POST", engine::HttpResponseKind::Text);
    refused.CompleteWithNetworkError("Connection refused");
    handler.HandleResponse(refused, request);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(failures, 2);
    EXPECT_TRUE(log.Entries().empty());
}

// What the owner of a request's callbacks is in the game: a controller on a
// screen that may unload before the answer comes.
struct Controller {
    int completions = 0;
    int failures = 0;
    engine::LifeToken life;
    const engine::LifeToken& Life() const { return life; }
};

TEST(ResponseHandler, CallbacksOfADeadOwnerAreSkipped) {
    auto controller = std::make_unique<Controller>();
    Controller* raw = controller.get();
    const Request request = RequestBuilder()
                                .OfType(RequestType::GetRewards)
                                .WithCompletionCallback<common::RewardsResponse>(
                                    *controller, [raw](common::RewardsResponse) { ++raw->completions; })
                                .WithErrorCallback(*controller, [raw] { ++raw->failures; })
                                .Build();
    ResponseHandler handler;
    handler.HandleResponse(Finished(500, ""), request);
    handler.HandleResponse(Finished(200, R"({"rewards":[]})"), request);
    EXPECT_EQ(controller->failures, 1);
    EXPECT_EQ(controller->completions, 1);
    EXPECT_FALSE(request.OwnerGone());

    controller.reset();
    EXPECT_TRUE(request.OwnerGone());
    engine::LogCapture log;
    handler.HandleResponse(Finished(200, R"({"rewards":[]})"), request);
    handler.HandleResponse(Finished(500, ""), request);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(ResponseParsersFactory, FilledOnceAtFirstLookupWithJsonAsDefaultAndSpriteByType) {
    EXPECT_FALSE(ResponseParsersFactory::IsInitialized());
    const IResponseParser& forLogin = ResponseParsersFactory::ResponseParserByHandledType(ResponseTypeTag::Of<common::LoginResponse>());
    EXPECT_TRUE(ResponseParsersFactory::IsInitialized());
    const IResponseParser& forRewards =
        ResponseParsersFactory::ResponseParserByHandledType(ResponseTypeTag::Of<common::RewardsResponse>());
    const IResponseParser& forSprite = ResponseParsersFactory::ResponseParserByHandledType(ResponseTypeTag::Of<engine::Sprite>());
    EXPECT_EQ(&forLogin, &forRewards);
    EXPECT_TRUE(forLogin.IsDefault());
    EXPECT_FALSE(forSprite.IsDefault());
    EXPECT_EQ(forSprite.HandledType(), ResponseTypeTag::Of<engine::Sprite>());
    EXPECT_EQ(&forSprite, &ResponseParsersFactory::ResponseParserByHandledType(ResponseTypeTag::Of<engine::Sprite>()));
}

}  // namespace
}  // namespace app
