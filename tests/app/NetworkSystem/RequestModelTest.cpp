/*
 * Pins down the value types that describe a request: its configuration, builder, payload and
 * server addresses. Nothing is sent; the tests make values in memory and read them back. The
 * builder tests follow a payload or response through its type-erased holder, where asking for the
 * wrong type gives null or an error text, and the address tests cover which joined URLs are
 * accepted.
 */
#include <gtest/gtest.h>

#include "app/NetworkSystem/Data/ConnectionAddressConfiguration.h"
#include "app/NetworkSystem/Data/RequestBuilder.h"
#include "app/NetworkSystem/Data/RequestConfiguration.h"
#include "app/NetworkSystem/Data/ServerUrl.h"
#include "common/WireRecords.h"
#include "engine/core/FieldsJson.h"
#include "engine/image/Sprite.h"

namespace app {
namespace {

TEST(RequestConfiguration, AMethodOtherThanPostOrGetIsALoadErrorNamingTheField) {
    struct NoScene final : engine::FieldReadContext {
        engine::SceneObject* ResolveObject(std::string_view) override { return nullptr; }
        engine::Result<std::shared_ptr<void>> Asset(const std::string&, std::type_index, const engine::AssetLoader&) override {
            return engine::Error("no assets");
        }
        std::string ContentPath(const std::string& file) const override { return file; }
    } context;
    // Folds both outcomes into one string, the method's text on success and the error text on
    // failure, so one comparison covers either.
    const auto read = [&](nlohmann::json method) {
        RequestConfiguration configuration;
        auto outcome = engine::ReadRecord(nlohmann::json{{"requestMethod", method}}, configuration, context);
        return outcome ? configuration.RequestMethod() : outcome.Failure().Text();
    };
    // A method can be given by number or by name; 2 and -1 lie outside the enum and are refused
    // with the field's name, not cast to a value.
    EXPECT_EQ(read(1), "GET");
    EXPECT_EQ(read("POST"), "POST");
    EXPECT_EQ(read(2), "field requestMethod: 2 is not a member of the enum");
    EXPECT_EQ(read("PUT"), "field requestMethod: \"PUT\" is not a member of the enum");
    EXPECT_EQ(read(-1), "field requestMethod: -1 is not a member of the enum");
}

TEST(RequestBuilder, BuildCopiesSoLaterChangesLeaveEarlierRequestsAlone) {
    RequestBuilder builder;
    builder.OfType(RequestType::CheckPlayability).WithPayload(common::PlayabilityPayload(common::GameType::Quiz, 1, 2));
    // Build leaves the builder usable, and the same builder is changed for the second request; if
    // both shared the payload, the first would now hold the StartGame data.
    const Request first = builder.Build();
    builder.OfType(RequestType::StartGame).WithPayload(common::StartGamePayload(common::GameType::Memo, 3, 4));
    const Request second = builder.Build();

    EXPECT_EQ(first.Type(), RequestType::CheckPlayability);
    ASSERT_NE(first.Payload().Get<common::PlayabilityPayload>(), nullptr);
    EXPECT_EQ(first.Payload().Get<common::PlayabilityPayload>()->GameType(), common::GameType::Quiz);
    EXPECT_EQ(first.Payload().Get<common::StartGamePayload>(), nullptr);
    EXPECT_EQ(second.Type(), RequestType::StartGame);
    EXPECT_EQ(second.Payload().Get<common::StartGamePayload>()->GameType(), common::GameType::Memo);
}

TEST(RequestBuilder, WithoutCompletionCallbackThereIsNoResponseType) {
    int failures = 0;
    const Request request = RequestBuilder()
                                .OfType(RequestType::ProcessGameResult)
                                .WithPayload(common::GameResultPayload("", 1, 2))
                                .WithErrorCallback([&] { ++failures; })
                                .Build();
    EXPECT_FALSE(request.ResponseType());
    EXPECT_FALSE(request.CompletionCallback());
    // The callback takes the error code even though the lambda given to the builder has no
    // parameters.
    request.ErrorCallback()(0);
    EXPECT_EQ(failures, 1);
}

TEST(RequestBuilder, TypedCompletionWrapperConvertsOrReportsWhyNot) {
    std::vector<std::string> got;
    const Request request = RequestBuilder()
                                .WithCompletionCallback<common::GetVersionResponse>(
                                    [&](common::GetVersionResponse response) { got.push_back(response.Version()); })
                                .Build();
    ASSERT_TRUE(request.ResponseType());
    EXPECT_EQ(*request.ResponseType(), ResponseTypeTag::Of<common::GetVersionResponse>());
    // An empty string means the value was accepted by the callback wrapper; otherwise the message
    // says why it was not.
    const auto why = [&](ResponseValue value) {
        auto handed = request.CompletionCallback()(value);
        return handed ? std::string() : handed.Failure().Message();
    };
    EXPECT_EQ(why(ResponseValue(common::GetVersionResponse("2.1"))), "");
    EXPECT_EQ(why(ResponseValue(common::LoginResponse())), "the response is not a common::GetVersionResponse");
    EXPECT_EQ(why(ResponseValue()), "the response is missing, expected a common::GetVersionResponse");
    // Only the matching value arrives: the wrong type and the missing value are reported without
    // calling the callback.
    EXPECT_EQ(got, std::vector<std::string>{"2.1"});
}

TEST(RequestBuilder, UnsetCallbackStillSetsTheResponseTypeAndDoesNothing) {
    const Request request =
        RequestBuilder().WithCompletionCallback<engine::Sprite>(std::function<void(engine::Sprite)>()).Build();
    ASSERT_TRUE(request.ResponseType());
    EXPECT_EQ(*request.ResponseType(), ResponseTypeTag::Of<engine::Sprite>());
    EXPECT_FALSE(request.ResponseType()->IsJsonRecord());
    // With no function to call, even a value of the wrong type counts as handled: 42 is no Sprite,
    // yet the result is a success.
    EXPECT_TRUE(request.CompletionCallback()(ResponseValue(42)));
}

TEST(RequestPayload, WritesRecordsAsJsonTextAsAStringAndNothingAsEmpty) {
    EXPECT_EQ(RequestPayload().ToJsonText(), "");
    // Of the five values in the session token only "r" reaches the JSON.
    EXPECT_EQ(RequestPayload(common::RefreshSessionPayload(common::SessionToken(1, 2, "r", "a", "Bearer"))).ToJsonText(),
              R"({"refreshToken":"r"})");
    EXPECT_EQ(RequestPayload("/icons/a.png").ToJsonText(), R"("/icons/a.png")");
    EXPECT_EQ(*RequestPayload("/icons/a.png").GetText(), "/icons/a.png");
    EXPECT_EQ(RequestPayload(common::LoginPayload()).GetText(), nullptr);
}

TEST(RequestConfiguration, MethodPropertyIsTheWireText) {
    EXPECT_EQ(RequestConfiguration(RequestType::Version, false, false, "/v", RequestMethod::GET).RequestMethod(), "GET");
    EXPECT_EQ(RequestConfiguration(RequestType::Login, false, false, "/l", RequestMethod::POST).RequestMethod(), "POST");
}

TEST(ConnectionAddressConfiguration, ToggleSwitchesBetweenPrimaryAndBackup) {
    // The object is const and can still be toggled, so holders of a pointer to const share the
    // switch.
    const ConnectionAddressConfiguration address("http://primary", "http://backup");
    EXPECT_EQ(address.ServerAddress(), "http://primary");
    address.ToggleAddress();
    EXPECT_EQ(address.ServerAddress(), "http://backup");
    address.ToggleAddress();
    EXPECT_EQ(address.ServerAddress(), "http://primary");
}

TEST(JoinWithinServer, KeepsPathsOnTheServerAndRefusesTheRest) {
    const std::string server = "http://127.0.0.1:8080";
    EXPECT_EQ(JoinWithinServer(server, "/icons/gold-cup.png").ValueOr(""), "http://127.0.0.1:8080/icons/gold-cup.png");
    EXPECT_EQ(JoinWithinServer(server, "/icons/a.png?size=2#x").ValueOr(""), "http://127.0.0.1:8080/icons/a.png?size=2#x");
    struct Case {
        const char* path;
        const char* reason;
    };
    for (const Case& refused : {Case{"@evil.example/x.png", "leads away"}, Case{".evil.example/x.png", "not valid"},
                                Case{"0/x.png", "not valid"}, Case{"/x\n.png", "control characters"},
                                Case{"/x\x7f.png", "control characters"}, Case{"/a b.png", "not valid"}}) {
        const auto joined = JoinWithinServer(server, refused.path);
        ASSERT_FALSE(joined) << refused.path;
        const std::string& why = joined.Failure().Message();
        EXPECT_NE(why.find(refused.reason), std::string::npos) << refused.path << ": " << why;
    }
    // Without a port the same path extends the host name to game.test.evil.example, a well-formed
    // URL on another server.
    EXPECT_FALSE(JoinWithinServer("http://game.test", ".evil.example/x.png"));
    EXPECT_TRUE(JoinWithinServer("http://user@game.test", "/x"));
}

TEST(CheckServerAddress, AcceptsAbsoluteHttpAddressesWithoutTrailingSlash) {
    EXPECT_TRUE(CheckServerAddress("http://127.0.0.1:8080"));
    EXPECT_TRUE(CheckServerAddress("https://game.example/api"));
    // These are, in order, empty, without a scheme, of another scheme, ending in a slash and
    // containing a space; a trailing slash would double the one that starts a path.
    for (const char* bad : {"", "127.0.0.1:8080", "ftp://host", "http://host/", "http://ho st"}) {
        EXPECT_FALSE(CheckServerAddress(bad)) << bad;
    }
}

}  // namespace
}  // namespace app
