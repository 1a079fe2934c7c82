#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/image/Png.h"
#include "engine/net/CurlHttpClient.h"
#include "fixtures/LoopbackHttpServer.h"
#include "fixtures/PollUntil.h"

namespace engine {
namespace {

using fixtures::LoopbackHttpServer;

// Polls the way the frame loop does until the exchange is done, with a
// generous limit so a broken client fails the test instead of hanging it.
void PollUntilDone(IHttpClient& client, const HttpExchange& exchange) {
    ASSERT_TRUE(
        fixtures::PollUntil([&] { return exchange.IsDone(); }, [&] { client.Poll(); }, std::chrono::seconds(20)))
        << "the exchange never finished";
}

std::shared_ptr<HttpExchange> Exchange(const std::string& url, const std::string& method,
                                       HttpResponseKind kind = HttpResponseKind::Text) {
    return std::make_shared<HttpExchange>(url, method, kind);
}

class CurlHttpClientTest : public testing::Test {
protected:
    void SetUp() override {
        server.Routes().Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content("got " + request.body, "text/plain");
        });
        server.Routes().Get("/status/(\\d+)", [](const httplib::Request& request, httplib::Response& response) {
            response.status = std::stoi(request.matches[1]);
            response.set_content("error page", "text/html");
        });
        server.Routes().Get("/slow", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            response.set_content("late", "text/plain");
        });
        server.Routes().Get("/picture.png", [](const httplib::Request&, httplib::Response& response) {
            const auto png = EncodePng(Texture(3, 2, {10, 20, 30, 255}));
            response.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        server.Routes().Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(4096, 'x'), "text/plain");
        });
        server.Start();
    }

    LoopbackHttpServer server;
};

TEST_F(CurlHttpClientTest, PostSendsMethodBodyAndHeadersAndBuffersTheAnswer) {
    CurlHttpClient client;
    auto exchange = Exchange(server.Address() + "/echo", "POST");
    exchange->SetRequestHeader("Content-Type", "application/json");
    exchange->SetRequestHeader("Authorization", "Bearer abc");
    exchange->SetBody(std::string(2000, 'z'));
    exchange->SetTimeoutSeconds(10);
    ASSERT_TRUE(client.Start(exchange).Ok());
    EXPECT_EQ(client.Running(), 1u);
    PollUntilDone(client, *exchange);

    EXPECT_FALSE(exchange->IsNetworkError());
    EXPECT_FALSE(exchange->IsHttpError());
    EXPECT_EQ(exchange->ResponseCode(), 200);
    EXPECT_EQ(exchange->ResponseText(), "got " + std::string(2000, 'z'));
    EXPECT_EQ(client.Running(), 0u);
    const auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(received[0].Header("Authorization"), "Bearer abc");
    EXPECT_FALSE(received[0].HasHeader("Expect"));
}

TEST_F(CurlHttpClientTest, PostWithoutBodyOrContentTypeIsNotLabelledAsAForm) {
    CurlHttpClient client;
    auto exchange = Exchange(server.Address() + "/echo", "POST");
    ASSERT_TRUE(client.Start(exchange).Ok());
    PollUntilDone(client, *exchange);
    EXPECT_EQ(exchange->ResponseText(), "got ");
    const auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_FALSE(received[0].HasHeader("Content-Type"));
    EXPECT_EQ(received[0].Header("Content-Length"), "0");
}

TEST_F(CurlHttpClientTest, ErrorStatusesAreHttpErrorsWithTheirCode) {
    CurlHttpClient client;
    for (const int status : {404, 500, 401}) {
        auto exchange = Exchange(server.Address() + "/status/" + std::to_string(status), "GET");
        ASSERT_TRUE(client.Start(exchange).Ok());
        PollUntilDone(client, *exchange);
        EXPECT_FALSE(exchange->IsNetworkError()) << status;
        EXPECT_TRUE(exchange->IsHttpError()) << status;
        EXPECT_EQ(exchange->ResponseCode(), status);
    }
}

TEST_F(CurlHttpClientTest, RefusedConnectionAndTimeOutAreNetworkErrorsWithCodeZero) {
    CurlHttpClient client;
    auto refused = Exchange("http://127.0.0.1:" + std::to_string(fixtures::ClosedLoopbackPort()) + "/x", "GET");
    auto late = Exchange(server.Address() + "/slow", "GET");
    late->SetTimeoutSeconds(1);
    ASSERT_TRUE(client.Start(refused).Ok());
    ASSERT_TRUE(client.Start(late).Ok());
    PollUntilDone(client, *refused);
    PollUntilDone(client, *late);
    for (const auto& exchange : {refused, late}) {
        EXPECT_TRUE(exchange->IsNetworkError());
        EXPECT_FALSE(exchange->IsHttpError());
        EXPECT_EQ(exchange->ResponseCode(), 0);
        EXPECT_FALSE(exchange->NetworkErrorText().empty());
    }
}

TEST_F(CurlHttpClientTest, PictureExchangeDecodesThePngAndReportsABodyThatIsNot) {
    CurlHttpClient client;
    auto picture = Exchange(server.Address() + "/picture.png", "GET", HttpResponseKind::Picture);
    auto notPicture = Exchange(server.Address() + "/big", "GET", HttpResponseKind::Picture);
    ASSERT_TRUE(client.Start(picture).Ok());
    ASSERT_TRUE(client.Start(notPicture).Ok());
    PollUntilDone(client, *picture);
    PollUntilDone(client, *notPicture);

    ASSERT_TRUE(picture->ResponsePicture().has_value()) << picture->PictureError();
    EXPECT_EQ(picture->ResponsePicture()->Width(), 3);
    EXPECT_EQ(picture->ResponsePicture()->Height(), 2);
    EXPECT_EQ(picture->ResponsePicture()->GetPixel(2, 1), (Rgba8{10, 20, 30, 255}));
    EXPECT_FALSE(notPicture->ResponsePicture().has_value());
    EXPECT_NE(notPicture->PictureError().find("not a PNG"), std::string::npos);
}

TEST_F(CurlHttpClientTest, SequentialExchangesReuseOneConnection) {
    CurlHttpClient client;
    for (int i = 0; i < 3; ++i) {
        auto exchange = Exchange(server.Address() + "/echo", "POST");
        const std::string body = std::to_string(i);
        exchange->SetBody(body);
        ASSERT_TRUE(client.Start(exchange).Ok());
        PollUntilDone(client, *exchange);
        EXPECT_EQ(exchange->ResponseText(), std::string("got ").append(body));
    }
    const auto received = server.Received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].remotePort, received[1].remotePort);
    EXPECT_EQ(received[1].remotePort, received[2].remotePort);
}

TEST_F(CurlHttpClientTest, ResponseLargerThanTheCapIsANetworkError) {
    CurlHttpClient client({.maxResponseBytes = 1000});
    auto exchange = Exchange(server.Address() + "/big", "GET");
    ASSERT_TRUE(client.Start(exchange).Ok());
    PollUntilDone(client, *exchange);
    EXPECT_TRUE(exchange->IsNetworkError());
    EXPECT_NE(exchange->NetworkErrorText().find("larger than 1000"), std::string::npos);
}

TEST(CurlHttpClientStart, RefusesWhatMustNotBeSent) {
    CurlHttpClient client;
    auto injected = Exchange("http://127.0.0.1:1/x", "GET");
    injected->SetRequestHeader("Authorization", "Bearer a\r\nX-Evil: 1");
    auto badName = Exchange("http://127.0.0.1:1/x", "GET");
    badName->SetRequestHeader("X Bad", "v");
    const std::shared_ptr<HttpExchange> refused[] = {
        injected,
        badName,
        Exchange("not a url", "GET"),
        Exchange("/relative/path", "GET"),
        Exchange("http://127.0.0.1:1/a\nb", "GET"),
        Exchange("file:///etc/passwd", "GET"),
        Exchange("http://127.0.0.1:1/x", "GE T"),
    };
    for (const auto& exchange : refused) {
        const auto result = client.Start(exchange);
        ASSERT_FALSE(result) << exchange->Url();
        EXPECT_FALSE(result.Failure().Message().empty()) << exchange->Url();
        EXPECT_FALSE(exchange->IsDone());
    }
    EXPECT_EQ(client.Running(), 0u);
    EXPECT_EQ(injected->RequestHeader("Authorization"), std::nullopt);
    EXPECT_EQ(injected->Problem().find("Bearer"), std::string::npos);
}

TEST(CurlHttpClientShutdown, RunningExchangesEndAsNetworkErrors) {
    LoopbackHttpServer server;
    server.Routes().Get("/slow", [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        response.set_content("late", "text/plain");
    });
    server.Start();
    auto exchange = Exchange(server.Address() + "/slow", "GET");
    {
        CurlHttpClient client;
        ASSERT_TRUE(client.Start(exchange).Ok());
        client.Poll();
    }
    EXPECT_TRUE(exchange->IsDone());
    EXPECT_TRUE(exchange->IsNetworkError());
}

}  // namespace
}  // namespace engine
