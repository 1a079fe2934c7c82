// HTTPS served by the server itself with a certificate made for the test: a
// client that verifies it is answered over one kept-alive connection, one that
// speaks plain HTTP or never finishes its handshake gets nothing in the clear
// and is let go, and a certificate or key that cannot be used refuses the
// start with a reason that never quotes the key.

#include <gtest/gtest.h>
#include <openssl/pem.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixtures/TestCertificate.h"
#include "server/api/TlsIdentity.h"
#include "tests/server/support/Processes.h"
#include "tests/server/support/TestServer.h"

namespace server::test {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
namespace ssl = net::ssl;
namespace fs = std::filesystem;

const std::string Binary = MARKERPLAY_BINARY_DIR "/server/markerplay-server";

// A file that cannot be opened gives an empty string, not an error, so callers see it as text that
// lacks what they look for.
std::string ReadText(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

// The base64 body of a PEM file, without its first and last lines: what an
// error text must never contain.
std::string PemBody(const fs::path& file) {
    // The body runs from after the first line break up to the last "-----END", so it keeps the
    // line breaks between its base64 lines.
    std::string text = ReadText(file);
    const auto start = text.find('\n') + 1;
    return text.substr(start, text.rfind("-----END") - start);
}

// The same key as `plain`, locked with a passphrase.
void WriteLockedKey(const fs::path& plain, const fs::path& locked) {
    // The ASSERT macros return only from this function and need it to return void; they do not end
    // the test that called it.
    std::FILE* in = std::fopen(plain.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    EVP_PKEY* key = PEM_read_PrivateKey(in, nullptr, nullptr, nullptr);
    std::fclose(in);
    ASSERT_NE(key, nullptr);
    std::FILE* out = std::fopen(locked.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    char passphrase[] = "secret passphrase";
    // With no key bytes and no callback given, OpenSSL takes the last argument as a
    // null-terminated passphrase.
    EXPECT_EQ(PEM_write_PrivateKey(out, key, EVP_aes_256_cbc(), nullptr, 0, nullptr, passphrase), 1);
    // Closing flushes the PEM text to disk, which must happen before anything reads the locked
    // file.
    std::fclose(out);
    EVP_PKEY_free(key);
}

// A client that trusts only the test's certificate and checks the server's
// name against it, connected and past the handshake.
struct VerifyingClient {
    VerifyingClient(const TestServer& server, const std::filesystem::path& certificateFile) {
        trust.load_verify_file(certificateFile.string());
        trust.set_verify_mode(ssl::verify_peer);
        stream.set_verify_callback(ssl::host_name_verification("127.0.0.1"));
        beast::get_lowest_layer(stream).expires_after(std::chrono::seconds(10));
        const std::string port = server.BaseUrl().substr(server.BaseUrl().rfind(':') + 1);
        net::ip::tcp::resolver resolver(io);
        beast::get_lowest_layer(stream).connect(resolver.resolve("127.0.0.1", port));
        // These calls use the throwing forms, so a failed connection or handshake leaves the
        // constructor as an exception and the test never gets a half-open client.
        stream.handshake(ssl::stream_base::client);
    }

    // The stream is built from the two members above it and uses them for as long as it lives, so
    // they must stay declared before it: they are then built first and destroyed last.
    net::io_context io;
    ssl::context trust{ssl::context::tls_client};
    beast::ssl_stream<beast::tcp_stream> stream{io, trust};
};

class HttpsServer : public testing::Test {
protected:
    // Only the stalled handshake test passes its own timeout; with the default of 10 seconds that
    // test's limit of 3 seconds could not hold.
    Settings WithTls(double headerTimeoutSeconds = 10) const {
        Settings settings;
        settings.tlsCertificateFile = certificate.CertificateFile();
        settings.tlsKeyFile = certificate.KeyFile();
        settings.headerTimeoutSeconds = headerTimeoutSeconds;
        return settings;
    }

    test_support::TempFolder folder;
    // Both certificates are for the same address, so pairing one with the other's key is wrong in
    // the key alone.
    fixtures::TestCertificate certificate{folder.Path() / "good", "IP:127.0.0.1"};
    fixtures::TestCertificate other{folder.Path() / "other", "IP:127.0.0.1"};
};

TEST_F(HttpsServer, AVerifyingClientIsAnsweredTwiceOverOneConnection) {
    TestServer server(Backend::Sqlite, WithTls());
    VerifyingClient client(server, certificate.CertificateFile());
    auto& stream = client.stream;

    // Kept outside the loop because a read may take in more bytes than one answer needs, and the
    // rest belongs to the next answer on the same connection.
    beast::flat_buffer buffer;
    for (int i = 0; i < 2; ++i) {
        // The 11 stands for HTTP/1.1, where a connection stays open unless one side says
        // otherwise.
        http::request<http::empty_body> request(http::verb::get, "/healthz", 11);
        request.set(http::field::host, "127.0.0.1");
        http::write(stream, request);
        http::response<http::string_body> response;
        http::read(stream, buffer, response);
        EXPECT_EQ(response.result_int(), 200) << i;
        EXPECT_TRUE(response.keep_alive()) << i;
    }
    beast::error_code closed;
    // The error stays clear only if the server answers the TLS close with its own; a connection
    // that is simply dropped would set it.
    stream.shutdown(closed);
    EXPECT_FALSE(closed) << closed.message();
    EXPECT_NE(server.ServerLog().find(R"("scheme":"https")"), std::string::npos) << server.ServerLog();
}

// A page's script and program are far larger than one TLS record: they must
// arrive whole, as small answers do.
TEST_F(HttpsServer, AnAnswerLargerThanATlsRecordArrivesWhole) {
    const auto web = folder.Path() / "web";
    std::filesystem::create_directories(web);
    // 300 KiB is 307200 bytes, and a TLS record carries at most 16384, so the body needs at least
    // 19 records.
    std::string program(300 * 1024, '\0');
    // 16384 is not a multiple of 26, so the alphabet starts at a different letter in neighbouring
    // full records, and a lost or swapped one shows up in the comparison.
    for (std::size_t i = 0; i < program.size(); ++i) program[i] = static_cast<char>('a' + i % 26);
    std::ofstream(web / "program.js", std::ios::binary) << program;
    Settings settings = WithTls();
    settings.webDir = web;
    TestServer server(Backend::Sqlite, settings);
    VerifyingClient client(server, certificate.CertificateFile());
    auto& stream = client.stream;

    http::request<http::empty_body> request(http::verb::get, "/program.js", 11);
    request.set(http::field::host, "127.0.0.1");
    http::write(stream, request);
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> response;
    // The read goes through a parser because the limit is set there; 1 MiB leaves ample room for
    // the 300 KiB body.
    response.body_limit(1024 * 1024);
    beast::error_code error;
    http::read(stream, buffer, response, error);
    ASSERT_FALSE(error) << error.message();
    EXPECT_EQ(response.get().result_int(), 200);
    // Compared inside EXPECT_TRUE so that a failure prints the two sizes and not two texts of 300
    // KiB.
    EXPECT_TRUE(response.get().body() == program) << response.get().body().size() << " bytes of " << program.size();
}

TEST_F(HttpsServer, PlainHttpAndAStalledHandshakeGetNothingInTheClearAndAreLetGo) {
    // The short timeout of 0.3 seconds keeps the wait for a silent client brief.
    TestServer server(Backend::Sqlite, WithTls(0.3));
    const auto plain = server.Raw("GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    // Only an HTTP answer is ruled out: the server may still send a TLS alert, which is why the
    // text is not required to be empty.
    EXPECT_EQ(plain.find("HTTP/"), std::string::npos) << plain;

    const auto started = std::chrono::steady_clock::now();
    // Nothing is sent, so the handshake never begins and only the server's timeout can end the
    // wait. The limit of 3 seconds is ten times that timeout, which leaves room for a slow
    // machine.
    EXPECT_EQ(server.Raw(""), "");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    EXPECT_EQ(server.Raw("GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n").find("HTTP/"), std::string::npos);
}

TEST_F(HttpsServer, ACertificateOrKeyThatCannotBeUsedRefusesTheStartAndNeverQuotesTheKey) {
    const fs::path missing = folder.Path() / "missing.pem";
    const fs::path locked = folder.Path() / "locked.key";
    WriteLockedKey(certificate.KeyFile(), locked);
    const std::string keyBody = PemBody(certificate.KeyFile());
    struct Case {
        const char* name;
        fs::path certificateFile, keyFile;
        // A part of the expected message. Where it is a path, the error must name the file at
        // fault: for a mismatched pair that is the key file.
        std::string says;
    } cases[] = {
        {"no certificate", missing, certificate.KeyFile(), "cannot read the TLS certificate " + missing.string()},
        {"no key", certificate.CertificateFile(), missing, "cannot read the TLS key " + missing.string()},
        {"a key as the certificate", certificate.KeyFile(), certificate.KeyFile(), "TLS certificate"},
        {"another certificate's key", certificate.CertificateFile(), other.KeyFile(), other.KeyFile().string()},
        {"a locked key", certificate.CertificateFile(), locked, "an unencrypted PEM key is needed"},
    };
    for (const auto& c : cases) {
        try {
            // Built directly, without a server, so each case tests the loading alone. A pair that
            // is accepted is recorded as a failure and the loop goes on to the next case.
            TlsIdentity identity(c.certificateFile, c.keyFile);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const TlsIdentityError& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find(c.says), std::string::npos) << c.name << ": " << text;
            // The first 40 characters lie within the first base64 line, so the search meets no
            // line break and also catches an error that quotes only the start of the key.
            EXPECT_EQ(text.find(keyBody.substr(0, 40)), std::string::npos) << c.name << ": " << text;
        }
    }

    Settings onlyCertificate;
    onlyCertificate.tlsCertificateFile = certificate.CertificateFile();
    // A certificate without a key is an error too, and does not quietly fall back to plain HTTP.
    EXPECT_THROW(TestServer(Backend::Sqlite, onlyCertificate), TlsIdentityError);
}

TEST_F(HttpsServer, TheServerRefusesToStartWithAKeyOfAnotherCertificate) {
    const auto out = folder.Path() / "out";
    // This runs the real program, so the command line options and the exit code are tested as
    // well. Port 0 lets the system choose a free port, which avoids clashes with other tests.
    const pid_t pid =
        StartProgram({Binary, "serve", "--data-dir", (folder.Path() / "data").string(), "--port", "0", "--tls-cert",
                      certificate.CertificateFile().string(), "--tls-key", other.KeyFile().string()},
                     out.string());
    // The wait comes before the output is read, so the text is complete by then.
    EXPECT_EQ(WaitProgramAtMost(pid, 10), 1);
    const auto text = ReadText(out);
    EXPECT_NE(text.find("does not belong to the certificate"), std::string::npos) << text;
    // The key searched for is the one passed on the command line, which is the other
    // certificate's.
    EXPECT_EQ(text.find(PemBody(other.KeyFile()).substr(0, 40)), std::string::npos) << text;
}

}  // namespace
}  // namespace server::test
