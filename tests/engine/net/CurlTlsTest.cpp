// TLS against a local HTTPS server with a certificate made for the test: the
// client refuses it until its CA directory trusts it, and then verifies the
// host name (here an IP address) as well.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/net/CurlHttpClient.h"
#include "fixtures/LoopbackHttpServer.h"
#include "fixtures/PollUntil.h"
#include "fixtures/TestCertificate.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

class CurlTlsTest : public testing::Test {
protected:
    void SetUp() override {
        certificate = std::make_unique<fixtures::TestCertificate>(folder.Path(), "IP:127.0.0.1");
        server = std::make_unique<fixtures::LoopbackHttpServer>(*certificate);
        server->Routes().Get("/api/version", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"version":"1.0.0"})", "application/json");
        });
        server->Start();
    }

    std::shared_ptr<HttpExchange> Fetch(CurlHttpClient& client, const std::string& host) {
        auto exchange = std::make_shared<HttpExchange>(
            "https://" + host + ":" + std::to_string(server->Port()) + "/api/version", "GET", HttpResponseKind::Text);
        EXPECT_TRUE(client.Start(exchange).Ok());
        fixtures::PollUntil([&] { return exchange->IsDone(); }, [&] { client.Poll(); });
        return exchange;
    }

    test_support::TempFolder folder;
    std::unique_ptr<fixtures::TestCertificate> certificate;
    std::unique_ptr<fixtures::LoopbackHttpServer> server;
};

TEST_F(CurlTlsTest, CertificateNoTrustedAuthoritySignedIsRefused) {
    CurlHttpClient client;
    const auto exchange = Fetch(client, "127.0.0.1");
    ASSERT_TRUE(exchange->IsDone());
    EXPECT_TRUE(exchange->IsNetworkError());
    EXPECT_EQ(exchange->ResponseCode(), 0);
    EXPECT_NE(exchange->NetworkErrorText().find("certificate"), std::string::npos) << exchange->NetworkErrorText();
}

TEST_F(CurlTlsTest, TrustedCertificateIsAcceptedOnlyForTheHostItNames) {
    CurlHttpClient client({.caDirectory = certificate->CaDirectory().string()});
    const auto trusted = Fetch(client, "127.0.0.1");
    ASSERT_TRUE(trusted->IsDone());
    EXPECT_FALSE(trusted->IsNetworkError()) << trusted->NetworkErrorText();
    EXPECT_EQ(trusted->ResponseText(), R"({"version":"1.0.0"})");

    const auto otherName = Fetch(client, "localhost");
    ASSERT_TRUE(otherName->IsDone());
    EXPECT_TRUE(otherName->IsNetworkError());
}

}  // namespace
}  // namespace engine
