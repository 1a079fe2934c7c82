// The response handler's branches on finished exchanges built by hand, and
// the parser registry behind it.

#include <gtest/gtest.h>

#include "app/NetworkSystem/Data/RequestBuilder.h"
#include "app/ReferencesSystem/ReferencesParent.h"
#include "app/ResponsingSystem/ResponseHandler.h"
#include "app/ResponsingSystem/ResponseParsers/ResponseParsersFactory.h"
#include "common/WireRecords.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/image/Sprite.h"
#include "fixtures/RecordingErrorPresenter.h"
#include "fixtures/SetField.h"

namespace app {
namespace {

// Makes an exchange that is already complete, so the handler can be driven without a server. Error
// statuses such as 500 go this way too, since a server did answer; a refused connection has no
// status and is built separately where needed. The kind defaults to text, and a picture has to be
// asked for.
engine::HttpExchange Finished(std::int64_t status, std::string body,
                              engine::HttpResponseKind kind = engine::HttpResponseKind::Text) {
    engine::HttpExchange exchange("http://game.test/x", "GET", kind);
    exchange.CompleteWithResponse(status, std::move(body));
    return exchange;
}

// Other tests of the binary fill the process-wide parser registry; these
// start from the unfilled one the application starts with.
struct ResponseHandling : ::testing::Test {
    // This runs before each test of the fixture, so whether the registry was filled depends only
    // on that test's own steps.
    void SetUp() override { ResponseParsersFactory::ResetForTests(); }
};

TEST_F(ResponseHandling, AnswerLackingKeysReachesTheCallbackWithThoseFieldsUnset) {
    ResponseHandler handler;
    std::optional<common::LoginResponse> got;
    const Request request = RequestBuilder()
                                .OfType(RequestType::Login)
                                .WithCompletionCallback<common::LoginResponse>([&](common::LoginResponse r) { got = r; })
                                .Build();
    // The body has no userId, only one of the token's fields and a key the record does not know.
    // Missing text reads as empty, the missing number as 0, and the extra key is ignored.
    handler.HandleResponse(Finished(200, R"({"tokenData":{"accessToken":"a"},"extra":1})"), request);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->UserId(), "");
    EXPECT_EQ(got->TokenData().AccessToken(), "a");
    EXPECT_EQ(got->TokenData().AccessTokenExpiresIn(), 0.0f);
}

TEST_F(ResponseHandling, WithoutCompletionCallbackTheBodyIsNeverParsed) {
    engine::LogCapture log;
    ResponseHandler handler;
    int failures = 0;
    const Request result =
        RequestBuilder().OfType(RequestType::ProcessGameResult).WithErrorCallback([&] { ++failures; }).Build();
    // This body could not be parsed without an error, so a silent log and an untouched error
    // callback show that no parsing was tried. The registry is still unfilled, so not even a
    // parser was looked up.
    handler.HandleResponse(Finished(200, "not json at all"), result);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(ResponseParsersFactory::IsInitialized());
}

// Two different faults keep the sprite from its callback. The first exchange was a text one, so
// there is no picture to read. The second was a picture request, but its body starts with the GIF
// signature and not a PNG one. The request has no error callback, so the log is the only trace of
// either.
TEST_F(ResponseHandling, SpriteExpectedFromATextExchangeIsLoggedAndNothingCalled) {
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

TEST_F(ResponseHandling, APictureThatDoesNotDecodeEndsItsRequestThroughTheErrorCallback) {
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
    // The picture request itself went well, so the caller learns of the undecodable body through
    // its error callback and is not left waiting.
    EXPECT_EQ(failures, 1);
    // The same request with a text exchange is only logged, so the count must stay at 1.
    handler.HandleResponse(Finished(200, "{}"), icon);
    EXPECT_EQ(failures, 1) << "a text exchange for a picture is a configuration fault, not the picture's end";
    EXPECT_EQ(completions, 0);
}

TEST_F(ResponseHandling, FailedExchangeBodyIsIgnoredAndOnlyTheErrorPathRuns) {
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
    // This body would parse as a version record. Leaving the completion count at 0 therefore shows
    // that the status decides before the body is looked at.
    handler.HandleResponse(Finished(500, R"({"version":"1"})"), request);
    engine::HttpExchange refused("http://game.test/x", "POST", engine::HttpResponseKind::Text);
    // A network error takes the same path as an error status, which brings the failures to 2.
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
    // The token lives and dies with the controller. A request given the controller as owner can
    // tell from it whether its callbacks may still run.
    engine::LifeToken life;
    const engine::LifeToken& Life() const { return life; }
};

TEST(ResponseHandler, CallbacksOfADeadOwnerAreSkipped) {
    // The controller is held by a pointer so that the test can destroy it while the request lives
    // on.
    auto controller = std::make_unique<Controller>();
    // The callbacks hold this raw pointer. Once the controller is destroyed, running one would
    // write to freed memory, so the handler must skip them.
    Controller* raw = controller.get();
    const Request request = RequestBuilder()
                                .OfType(RequestType::GetRewards)
                                .WithCompletionCallback<common::RewardsResponse>(
                                    *controller, [raw](common::RewardsResponse) { ++raw->completions; })
                                .WithErrorCallback(*controller, [raw] { ++raw->failures; })
                                .Build();
    ResponseHandler handler;
    // While the owner lives, one failed and one good exchange each reach their own callback once.
    // Without this the skipping below would prove nothing.
    handler.HandleResponse(Finished(500, ""), request);
    handler.HandleResponse(Finished(200, R"({"rewards":[]})"), request);
    EXPECT_EQ(controller->failures, 1);
    EXPECT_EQ(controller->completions, 1);
    EXPECT_FALSE(request.OwnerGone());

    controller.reset();
    EXPECT_TRUE(request.OwnerGone());
    engine::LogCapture log;
    // The same two exchanges now find no owner. Neither callback may run, and the skipping is not
    // logged.
    handler.HandleResponse(Finished(200, R"({"rewards":[]})"), request);
    handler.HandleResponse(Finished(500, ""), request);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ResponseHandling, FilledOnceAtFirstLookupWithJsonAsDefaultAndSpriteByType) {
    EXPECT_FALSE(ResponseParsersFactory::IsInitialized());
    // The first lookup fills the registry, as the checks on either side of it show.
    const IResponseParser& forLogin = ResponseParsersFactory::ResponseParserByHandledType(ResponseTypeTag::Of<common::LoginResponse>());
    EXPECT_TRUE(ResponseParsersFactory::IsInitialized());
    const IResponseParser& forRewards =
        ResponseParsersFactory::ResponseParserByHandledType(ResponseTypeTag::Of<common::RewardsResponse>());
    const IResponseParser& forSprite = ResponseParsersFactory::ResponseParserByHandledType(ResponseTypeTag::Of<engine::Sprite>());
    // Neither record type has a parser of its own, so both lookups return the very same default
    // parser, while the sprite gets the one that names its type.
    EXPECT_EQ(&forLogin, &forRewards);
    EXPECT_TRUE(forLogin.IsDefault());
    EXPECT_FALSE(forSprite.IsDefault());
    EXPECT_EQ(forSprite.HandledType(), ResponseTypeTag::Of<engine::Sprite>());
    // A second lookup returns the same object, so the registry is not filled again.
    EXPECT_EQ(&forSprite, &ResponseParsersFactory::ResponseParserByHandledType(ResponseTypeTag::Of<engine::Sprite>()));
}

// The presenter and the error callback write to one shared journal, so their order can be compared
// and not only their having run.
TEST_F(ResponseHandling, AFailureReachesThePresenterBeforeTheErrorCallback) {
    engine::VirtualClock clock;
    engine::World world(clock, 1);
    engine::Scene& scene = world.CreateScene("Network");
    std::vector<std::string> journal;
    auto& presenters = scene.CreateRoot("Presenters");
    presenters.AddComponent<ReferencesParent>("PRESENTERS");
    auto& errors = presenters.AddComponent<fixtures::RecordingErrorPresenter>();
    errors.onPresent = [&](RequestType type, std::int64_t code) {
        journal.push_back(std::string(RequestTypeName(type)) + " " + std::to_string(code));
    };
    auto& handler = scene.CreateRoot("Handler").AddComponent<ResponseHandler>();
    // The group ID is set before the scene is activated and stepped, so that the handler can find
    // the presenters under another root object.
    fixtures::SetField(handler, "presentersParentId", std::string("PRESENTERS"));
    world.Activate(scene);
    world.Step();

    const Request result = RequestBuilder()
                               .OfType(RequestType::ProcessGameResult)
                               .WithErrorCallback([&] { journal.push_back("callback"); })
                               .Build();
    handler.HandleResponse(Finished(503, "{}"), result);
    // The presenter gets the request type and the HTTP status, and the callback follows it. A
    // swapped order or a doubled call would change the list.
    EXPECT_EQ(journal, (std::vector<std::string>{"ProcessGameResult 503", "callback"}));
}

// A parser that claims one response type, to fill the registry by hand.
class ClaimingParser final : public IResponseParser {
public:
    // An empty type stands for a parser that names none, which is proper for the default one only.
    explicit ClaimingParser(std::optional<ResponseTypeTag> type, bool isDefault = false)
        : type(std::move(type)), isDefault(isDefault) {}
    bool IsDefault() const override { return isDefault; }
    std::optional<ResponseTypeTag> HandledType() const override { return type; }
    // The tests only hand these parsers to Fill, so this has to exist but need not parse anything.
    engine::Result<ResponseValue> ParseResponse(const engine::HttpExchange&, const ResponseTypeTag&) const override {
        return engine::Error("not parsed");
    }

private:
    std::optional<ResponseTypeTag> type;
    bool isDefault;
};

TEST_F(ResponseHandling, AnIllFormedParserSetIsRefusedWithTheReason) {
    const auto sprite = ResponseTypeTag::Of<engine::Sprite>();
    // Each set is a list of type and default-flag pairs with one thing wrong. The first has a
    // proper default, so only its two sprite parsers can be refused; the last has a proper sprite
    // parser and fails for want of a default.
    const struct {
        std::vector<std::pair<std::optional<ResponseTypeTag>, bool>> parsers;
        std::string reason;
    } cases[] = {
        {{{std::nullopt, true}, {sprite, false}, {sprite, false}}, "two response parsers handle " + std::string(sprite.Name())},
        {{{std::nullopt, true}, {std::nullopt, true}}, "two response parsers claim to be the default"},
        {{{std::nullopt, true}, {std::nullopt, false}}, "a response parser that is not the default names no response type"},
        {{{sprite, false}}, "no default response parser"},
    };
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<IResponseParser>> parsers;
        // The parsers are made afresh for each case because Fill takes them over.
        for (const auto& [type, isDefault] : c.parsers) parsers.push_back(std::make_unique<ClaimingParser>(type, isDefault));
        try {
            ResponseParsersFactory::Fill(std::move(parsers));
            // Reached only if Fill threw nothing. It records a failure without stopping, so the
            // remaining sets are still tried.
            ADD_FAILURE() << "accepted; expected: " << c.reason;
        } catch (const std::logic_error& e) {
            // The whole message is compared, so a set refused for another reason fails the test.
            EXPECT_EQ(std::string(e.what()), c.reason);
        }
    }
}

}  // namespace
}  // namespace app
