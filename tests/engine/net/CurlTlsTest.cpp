// TLS against a local HTTPS server with a certificate made for the test: the
// client refuses it until its CA directory trusts it, and then verifies the
// host name (here an IP address) as well.

#include <gtest/gtest.h>

#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include <httplib.h>

#include "engine/net/CurlHttpClient.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Deleters {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(X509* certificate) const { X509_free(certificate); }
    void operator()(X509_EXTENSION* extension) const { X509_EXTENSION_free(extension); }
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A self-signed certificate for `subjectAltName`, written as PEM files into
// `folder`, and a copy under its subject hash in `folder/ca` as a CA
// directory expects it.
class TestCertificate {
public:
    TestCertificate(const fs::path& theFolder, const char* subjectAltName) : folder(theFolder) {
        fs::create_directories(folder / "ca");
        std::unique_ptr<EVP_PKEY, Deleters> key(EVP_EC_gen("P-256"));
        std::unique_ptr<X509, Deleters> certificate(X509_new());
        X509_set_version(certificate.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
        X509_set_pubkey(certificate.get(), key.get());
        X509_NAME* name = X509_get_subject_name(certificate.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("markerplay test"),
                                   -1, -1, 0);
        X509_set_issuer_name(certificate.get(), name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, certificate.get(), certificate.get(), nullptr, nullptr, 0);
        std::unique_ptr<X509_EXTENSION, Deleters> san(
            X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, subjectAltName));
        X509_add_ext(certificate.get(), san.get(), -1);
        X509_sign(certificate.get(), key.get(), EVP_sha256());

        char hashName[32];
        std::snprintf(hashName, sizeof hashName, "%08lx.0", X509_subject_name_hash(certificate.get()));
        WritePem(CertificateFile(), [&](std::FILE* f) { PEM_write_X509(f, certificate.get()); });
        WritePem(folder / "ca" / hashName, [&](std::FILE* f) { PEM_write_X509(f, certificate.get()); });
        WritePem(KeyFile(), [&](std::FILE* f) {
            PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        });
    }

    fs::path CertificateFile() const { return folder / "server.pem"; }
    fs::path KeyFile() const { return folder / "server.key"; }
    fs::path CaDirectory() const { return folder / "ca"; }

private:
    template <class Write>
    static void WritePem(const fs::path& path, Write write) {
        std::unique_ptr<std::FILE, Deleters> file(std::fopen(path.c_str(), "wb"));
        ASSERT_NE(file, nullptr) << path;
        write(file.get());
    }

    fs::path folder;
};

class CurlTlsTest : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("markerplay-tls-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        certificate = std::make_unique<TestCertificate>(folder, "IP:127.0.0.1");
        server = std::make_unique<httplib::SSLServer>(certificate->CertificateFile().c_str(),
                                                      certificate->KeyFile().c_str());
        server->Get("/api/version", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"version":"1.0.0"})", "application/json");
        });
        port = server->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void TearDown() override {
        server->stop();
        thread.join();
        fs::remove_all(folder);
    }

    std::shared_ptr<HttpExchange> Fetch(CurlHttpClient& client, const std::string& host) {
        auto exchange = std::make_shared<HttpExchange>("https://" + host + ":" + std::to_string(port) + "/api/version",
                                                       "GET", HttpResponseKind::Text);
        EXPECT_TRUE(client.Start(exchange).started);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!exchange->IsDone() && std::chrono::steady_clock::now() < giveUp) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return exchange;
    }

    fs::path folder;
    std::unique_ptr<TestCertificate> certificate;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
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
