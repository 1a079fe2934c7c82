// The connection's queue and dispatch rules, frame by frame, with an HTTP
// client whose exchanges finish only when the test says so.

#include <gtest/gtest.h>

#include "app/NetworkSystem/Data/RequestBuilder.h"
#include "app/NetworkSystem/Data/ServerAddressOverride.h"
#include "common/WireRecords.h"
#include "engine/core/Log.h"
#include "engine/image/Sprite.h"
#include "engine/net/FakeHttpClient.h"
#include "tests/app/NetworkSystem/NetworkTestWorld.h"

namespace app::test {
namespace {

const std::string Address = "http://game.test:8080";

// A bare request with no payload and no callbacks, for tests that watch only the traffic.
Request Of(RequestType type) { return RequestBuilder().OfType(type).Build(); }

// The pending count includes the request being sent, and a finished exchange is handled one frame
// before the next request goes out.
TEST(NetworkConnection, SendsOnePerFrameNoneWhileInFlightAndTellsThePendingCount) {
    engine::FakeHttpClient client;
    NetworkTestWorld net(client, Address);
    // Sent before the connection has started: queued all the same.
    net.connection->SendRequest(Of(RequestType::Version));
    net.connection->SendRequest(Of(RequestType::GetRewards));
    net.connection->SendRequest(Of(RequestType::Version));

    net.Frame();
    ASSERT_EQ(client.Started().size(), 1u);
    // All three were queued when the first was sent, so the count is 3, not 2.
    EXPECT_EQ(net.presenter->counts, (std::vector<int>{3}));
    net.Frame();
    net.Frame();
    EXPECT_EQ(client.Started().size(), 1u) << "a second request went out while one was in flight";

    // This only marks the exchange as finished; the connection notices it in the next frame.
    client.Last().CompleteWithResponse(200, R"({"version":"1"})");
    net.Frame();
    EXPECT_EQ(net.presenter->counts, (std::vector<int>{3, 2}));
    EXPECT_EQ(client.Started().size(), 1u);
    net.Frame();
    ASSERT_EQ(client.Started().size(), 2u);
    EXPECT_EQ(client.Last().Url(), Address + "/api/rewards");
    // The frame that handled the answer told 2, and the frame that sends the second request tells
    // 2 again, because that request still counts as pending.
    EXPECT_EQ(net.presenter->counts, (std::vector<int>{3, 2, 2}));
}

// These requests fail before any exchange starts. The sender must hear of it exactly once, the
// connection must be free again, and the error presenter must stay silent.
TEST(NetworkConnection, ARequestThatCannotBeSentReachesItsErrorCallbackAndNotThePresenter) {
    struct Case {
        const char* what;
        RequestType type;
        std::string payload;
        bool refused;
    };
    // An icon's payload is appended to the server address. With one that begins with "@", the host
    // and port before it would be read as user information and the text after it as the host, so
    // the request would go to another server.
    for (const Case& c :
         {Case{"a type without configuration", RequestType::Login, "", false},
          Case{"an icon path that leaves the server", RequestType::GetRewardIcon, "@elsewhere.test/a.png", false},
          Case{"an icon path with a space", RequestType::GetRewardIcon, "/icons/a b.png", false},
          Case{"an icon path with a control character", RequestType::GetRewardIcon, "/icons/a\nb.png", false},
          Case{"a request the HTTP client refuses", RequestType::Version, "", true}}) {
        SCOPED_TRACE(c.what);
        engine::FakeHttpClient client;
        NetworkTestWorld::Configurations versionOnly{
            std::make_shared<RequestConfiguration>(RequestType::Version, false, false, "/v", RequestMethod::GET)};
        // Login is not among versionOnly; no configurations given: the content folder's.
        NetworkTestWorld net(client, Address,
                             c.type == RequestType::Login ? versionOnly : NetworkTestWorld::Configurations{});
        // Here the request itself is well formed and the failure comes from the client.
        if (c.refused) client.RefuseWith("the URL is not valid");
        int failures = 0;
        bool completed = false;
        RequestBuilder builder;
        builder.OfType(c.type).WithErrorCallback([&] { ++failures; });
        if (!c.payload.empty()) builder.WithPayload(c.payload);
        // Only icon requests get a completion callback, to show that a refused path never counts
        // as a delivered picture.
        if (c.type == RequestType::GetRewardIcon) {
            builder.WithCompletionCallback<engine::Sprite>([&](engine::Sprite) { completed = true; });
        }
        net.connection->SendRequest(builder.Build());
        net.Frame();
        // The second frame would expose a retry or a repeated error callback.
        net.Frame();
        EXPECT_TRUE(client.Started().empty());
        EXPECT_EQ(failures, 1);
        EXPECT_FALSE(completed);
        EXPECT_FALSE(net.connection->IsBusy());
        EXPECT_TRUE(net.presenter->errors.empty());
        // The dropped request has left the queue, and the count is told once, as 0.
        EXPECT_EQ(net.presenter->counts, (std::vector<int>{0}));
    }
}

// The two entries differ in path, method and the second flag, so a mix of both would show in one
// of the checks below.
TEST(NetworkConnection, FirstOfTwoConfigurationsForOneTypeIsUsed) {
    engine::FakeHttpClient client;
    NetworkTestWorld net(client, Address,
                         {std::make_shared<RequestConfiguration>(RequestType::Version, false, false, "/first", RequestMethod::GET),
                          std::make_shared<RequestConfiguration>(RequestType::Version, false, true, "/second",
                                                                 RequestMethod::POST)});
    net.connection->SendRequest(Of(RequestType::Version));
    net.Frame();
    ASSERT_EQ(client.Started().size(), 1u);
    EXPECT_EQ(client.Last().Url(), Address + "/first");
    EXPECT_EQ(client.Last().Method(), "GET");
    EXPECT_EQ(net.authorizer->calls, 0);
}

// Login covers a POST without a payload. The icon request shows which parts of its configuration
// give way: the path comes from the payload and the method is GET, although the entry says
// otherwise.
TEST(NetworkConnection, BodyContentTypeAuthorizationAndTimeOutRules) {
    engine::FakeHttpClient client;
    NetworkTestWorld net(client, Address,
                         {std::make_shared<RequestConfiguration>(RequestType::Login, false, false, "/login", RequestMethod::POST),
                          std::make_shared<RequestConfiguration>(RequestType::GetRewardIcon, true, true, "/ignored",
                                                                 RequestMethod::POST)});
    net.connection->SendRequest(Of(RequestType::Login));
    net.Frame();
    engine::HttpExchange& noPayload = client.Last();
    EXPECT_EQ(noPayload.Method(), "POST");
    EXPECT_EQ(noPayload.Body(), "");
    // The content type is sent even though the body is empty.
    EXPECT_EQ(noPayload.RequestHeader("Content-Type"), "application/json");
    EXPECT_EQ(noPayload.RequestHeader("Authorization"), std::nullopt);
    EXPECT_EQ(noPayload.TimeoutSeconds(), NetworkConnection::DefaultWebRequestTimeout);
    // Finishes the first exchange, as the icon request cannot go out while this one is in flight.
    noPayload.CompleteWithResponse(200, "{}");
    net.Frame();

    net.connection->SendRequest(RequestBuilder().OfType(RequestType::GetRewardIcon).WithPayload("/icons/a.png").Build());
    net.Frame();
    engine::HttpExchange& icon = client.Last();
    EXPECT_EQ(icon.Url(), Address + "/icons/a.png");
    EXPECT_EQ(icon.Method(), "GET");
    // The exchange is asked for a picture, not for text.
    EXPECT_EQ(icon.Kind(), engine::HttpResponseKind::Picture);
    EXPECT_EQ(icon.RequestHeader("Content-Type"), std::nullopt);
    EXPECT_EQ(icon.RequestHeader("Authorization"), "Bearer secret-token");
    EXPECT_EQ(icon.TimeoutSeconds(), 10);
}

TEST(NetworkConnection, TimeOutReachesTheErrorPresenterWithTheClientsCode) {
    engine::FakeHttpClient client;
    NetworkTestWorld net(client, Address);
    int failures = 0;
    net.connection->SendRequest(RequestBuilder()
                                    .OfType(RequestType::ProcessGameResult)
                                    .WithPayload(common::GameResultPayload("g", 3, 4))
                                    .WithErrorCallback([&] { ++failures; })
                                    .Build());
    net.Frame();
    client.Last().CompleteWithNetworkError("Operation timed out after 10000 milliseconds");
    net.Frame();
    // No HTTP answer came, so the code is 0 and not a status. Unlike a request that was never
    // sent, a failed exchange reaches both the presenter and the sender's callback.
    EXPECT_EQ(net.presenter->errors, (std::vector<PresentedError>{{RequestType::ProcessGameResult, 0}}));
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(net.connection->IsBusy());
}

// The exception must be caught and logged inside the frame; otherwise the connection would stay
// busy and the queued rewards request would never go out.
TEST(NetworkConnection, ThrowingCallbackDoesNotKeepTheConnectionBusy) {
    engine::LogCapture log;
    engine::FakeHttpClient client;
    NetworkTestWorld net(client, Address);
    net.connection->SendRequest(RequestBuilder()
                                    .OfType(RequestType::Version)
                                    .WithCompletionCallback<common::GetVersionResponse>(
                                        [](common::GetVersionResponse) { throw std::runtime_error("controller broke"); })
                                    .Build());
    net.connection->SendRequest(Of(RequestType::GetRewards));
    net.Frame();
    client.Last().CompleteWithResponse(200, R"({"version":"1"})");
    // This frame runs the throwing callback, and the following one sends the second request.
    net.Frame();
    net.Frame();
    EXPECT_EQ(client.Started().size(), 2u);
    EXPECT_TRUE(log.Contains("The response to Version was not handled: controller broke", engine::LogLevel::Plain));
}

TEST(NetworkConnection, AddressIsReadAfreshForEveryRequest) {
    engine::FakeHttpClient client;
    NetworkTestWorld net(client, Address);
    // One full round trip: the first frame sends, the second handles the answer and frees the
    // connection for the next call.
    auto sendAndFinish = [&] {
        net.connection->SendRequest(Of(RequestType::Version));
        net.Frame();
        client.Last().CompleteWithResponse(200, "{}");
        net.Frame();
        return client.Last().Url();
    };
    EXPECT_EQ(sendAndFinish(), Address + "/api/version");
    // Toggling changes the base address, and the next request gets the "/backup" part without a
    // new connection.
    net.address->ToggleAddress();
    EXPECT_EQ(sendAndFinish(), Address + "/backup/api/version");
    ServerAddressOverride chosen{"http://127.0.0.1:9999"};
    net.world.Services().Set(chosen);
    // The override wins over the toggled address: no "/backup" is left in the URL.
    EXPECT_EQ(sendAndFinish(), "http://127.0.0.1:9999/api/version");
}

// The sender gave no error callback here, so the log line is the only account of the loss.
TEST(NetworkConnection, RequestTheClientRefusesIsDroppedWithTheReasonLogged) {
    engine::LogCapture log;
    engine::FakeHttpClient client;
    NetworkTestWorld net(client, Address);
    client.RefuseWith("the URL is not valid");
    net.connection->SendRequest(Of(RequestType::Version));
    net.Frame();
    EXPECT_FALSE(net.connection->IsBusy());
    EXPECT_EQ(net.presenter->counts, (std::vector<int>{0}));
    EXPECT_TRUE(log.Contains("Request Version was not sent: the URL is not valid", engine::LogLevel::Plain));
}

// A screen's controller that asks for the rewards and leaves before they come.
class RewardsController final : public engine::Component {
public:
    // Both callbacks name this component as their owner as well as capturing it. The owner lets
    // them be skipped once the component is destroyed; the captured pointer alone could not tell.
    void Ask(IRequestSender& sender) {
        sender.SendRequest(RequestBuilder()
                               .OfType(RequestType::GetRewards)
                               .WithCompletionCallback<common::RewardsResponse>(
                                   *this, [this](common::RewardsResponse) { ++answers; })
                               .WithErrorCallback(*this, [this] { ++answers; })
                               .Build());
    }
    int answers = 0;
};

// Runs a success and a failure in turn. In both the request is already in flight when its
// controller goes away.
TEST(NetworkConnection, ARequestOfADestroyedControllerIsSentAndItsFailureShownWithoutCallingIt) {
    engine::FakeHttpClient client;
    NetworkTestWorld net(client, Address);
    for (const int status : {200, 503}) {
        SCOPED_TRACE(status);
        engine::SceneObject& screen = net.world.LoadedScenes().front()->CreateRoot("Screen");
        screen.AddComponent<RewardsController>().Ask(*net.connection);
        net.Frame();
        net.world.Destroy(screen);
        // Lets the destruction take effect before the answer arrives.
        net.Frame();
        ASSERT_FALSE(client.Started().empty());
        client.Last().CompleteWithResponse(status, R"({"rewards":[]})");
        net.Frame();
    }
    EXPECT_EQ(client.Started().size(), 2u);
    // Only the 503 is presented: the user still learns of the failure although nobody waits for
    // the answer, and the 200 passes quietly.
    EXPECT_EQ(net.presenter->errors, (std::vector<PresentedError>{{RequestType::GetRewards, 503}}));
}

}  // namespace
}  // namespace app::test

namespace app::test {
namespace {

// A second handler joins the test world's own one and is destroyed again before any request is
// sent.
TEST(NetworkConnection, ResponseAfterAHandlerWasDestroyedReachesOnlyTheLiveOnes) {
    engine::FakeHttpClient client;
    NetworkTestWorld net(client, Address);
    engine::SceneObject& extra = net.world.LoadedScenes().front()->CreateRoot("ExtraHandler");
    auto& second = extra.AddComponent<ResponseHandler>();
    // Set before the first frame, so that the handler already has its parent id when it begins to
    // run.
    fixtures::SetField(second, "networkParentId", std::string("NETWORK"));
    net.Frame();
    net.world.Destroy(extra);
    net.Frame();

    bool answered = false;
    net.connection->SendRequest(RequestBuilder()
                                    .OfType(RequestType::Version)
                                    .WithCompletionCallback<common::GetVersionResponse>(
                                        [&](common::GetVersionResponse) { answered = true; })
                                    .Build());
    net.Frame();
    client.Last().CompleteWithResponse(200, R"({"version":"1"})");
    net.Frame();
    EXPECT_TRUE(answered);
    // The destroyed handler has unsubscribed, which leaves the one that answered.
    EXPECT_EQ(net.connection->OnResponseReceived().SubscriberCount(), 1u);
}

}  // namespace
}  // namespace app::test
