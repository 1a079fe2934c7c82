// The web client's files served beside the API: what is served, with which
// headers, and that no request path reaches a file outside the folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "server/api/ApiRouter.h"
#include "server/api/StaticFiles.h"
#include "server/core/Logger.h"
#include "tests/support/TempFolder.h"

namespace {

using server::HttpRequest;
using server::HttpResponse;

// An ofstream does not create folders, so the parents are made first. The stream is a temporary
// that closes at the end of its statement, so the file is complete when this returns.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Names are compared exactly, case included, and the first match wins. The empty optional lets a
// test tell a missing header from one with an empty value.
std::optional<std::string> Header(const HttpResponse& answer, const std::string& name) {
    for (const auto& [key, value] : answer.headers) {
        if (key == name) return value;
    }
    return std::nullopt;
}

class StaticFilesTest : public testing::Test {
protected:
    // The body runs after the members below are built, so `temp` already exists here. No routes
    // are added yet: each test adds them itself, which lets one put an API route in first.
    StaticFilesTest() {
        Write(web() / "markerplay.html", "<!doctype html>");
        Write(web() / "markerplay.wasm", "plain wasm");
        // The twin holds plain words instead of real gzip data, so the body alone shows which of
        // the two files was sent.
        Write(web() / "markerplay.wasm.gz", "gzipped wasm");
        Write(web() / "markerplay.0123abcd.js", "hashed");
        Write(web() / "icons" / "a.png", "png");
        Write(web() / ".hidden", "hidden");
        Write(temp.Path() / "secret.txt", "secret");
        // The link lies inside the served folder but its target lies beside it, so a check of the
        // path's text alone would let it through.
        std::filesystem::create_symlink(temp.Path() / "secret.txt", web() / "leak.txt");
    }
    std::filesystem::path web() const { return temp.Path() / "web"; }
    // The request goes straight to the router, so a path with dots or escapes arrives as written,
    // with no client to tidy it first.
    HttpResponse Get(const std::string& path, const std::string& acceptEncoding = "") {
        HttpRequest request;
        request.method = "GET";
        request.path = path;
        request.acceptEncoding = acceptEncoding;
        return router.Handle(request);
    }

    test_support::TempFolder temp;
    // Members are built in this order, and each of the next two takes the one before it: the
    // logger the stream, the router the logger.
    std::ostringstream logText;
    server::Logger log{logText};
    server::ApiRouter router{log};
};

TEST_F(StaticFilesTest, ServesThePageWithItsTypesAndAStrictPolicy) {
    server::AddStaticRoutes(router, web());
    const auto page = Get("/");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.body, "<!doctype html>");
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    EXPECT_EQ(Header(page, "Cache-Control"), "no-cache");
    const auto policy = Header(page, "Content-Security-Policy");
    // Stops the test here if the header is missing, because the lines below dereference it.
    ASSERT_TRUE(policy);
    EXPECT_NE(policy->find("default-src 'none'"), std::string::npos);
    EXPECT_NE(policy->find("connect-src 'self'"), std::string::npos);
    EXPECT_NE(policy->find("frame-ancestors 'none'"), std::string::npos);
    EXPECT_EQ(Header(page, "X-Content-Type-Options"), "nosniff");

    EXPECT_EQ(Get("/markerplay.wasm").contentType, "application/wasm");
    EXPECT_EQ(Get("/icons/a.png").contentType, "image/png");
    // A name that carries a hash can be cached for a year (365 * 86400 = 31536000 seconds), while
    // the page under its fixed name must be asked for again.
    EXPECT_EQ(Header(Get("/markerplay.0123abcd.js"), "Cache-Control"), "public, max-age=31536000, immutable");
}

TEST_F(StaticFilesTest, SendsTheCompressedTwinOnlyToClientsThatTakeIt) {
    server::AddStaticRoutes(router, web());
    struct Case {
        std::string acceptEncoding;
        bool compressed;
    };
    // "gzip;q=0" names gzip only to refuse it, so looking for the word is not enough, and "GZIP"
    // counts because coding names ignore case.
    for (const Case& c : {Case{"gzip, deflate, br", true}, Case{"", false}, Case{"br", false}, Case{"gzip;q=0", false},
                          Case{"GZIP", true}}) {
        const auto answer = Get("/markerplay.wasm", c.acceptEncoding);
        EXPECT_EQ(answer.body, c.compressed ? "gzipped wasm" : "plain wasm") << c.acceptEncoding;
        EXPECT_EQ(Header(answer, "Content-Encoding").has_value(), c.compressed) << c.acceptEncoding;
        // Expected on the plain answer too: without it a shared cache could hand one client's form
        // of the file to another.
        EXPECT_EQ(Header(answer, "Vary"), "Accept-Encoding");
    }
}

TEST_F(StaticFilesTest, NoPathLeavesTheFolderOrFindsHiddenFiles) {
    server::AddStaticRoutes(router, web());
    // Besides the ways out of the folder, the list has a doubled slash before a file that exists,
    // a missing file, and a folder with and without its last slash. Each gets the same 404.
    for (const std::string path : {"/../secret.txt", "/icons/../../secret.txt", "/%2e%2e/secret.txt", "/.hidden",
                                   "/icons//a.png", "/leak.txt", "/missing.js", "/icons/", "/icons"}) {
        const auto answer = Get(path);
        EXPECT_EQ(answer.status, 404) << path;
        // This also fails if the 404 text repeats the requested path, since two of the paths above
        // contain the word in plain form and one behind escaped dots.
        EXPECT_EQ(answer.body.find("secret"), std::string::npos) << path;
    }
}

TEST_F(StaticFilesTest, LeavesTheApiItsOwnAnswers) {
    router.Add("GET", "/api/version", server::ApiRouter::Cost::Quick, [](const HttpRequest&) {
        HttpResponse answer;
        answer.contentType = "application/json";
        answer.body = "{}";
        return answer;
    });
    server::AddStaticRoutes(router, web());
    EXPECT_EQ(Get("/api/version").body, "{}");
    // A folder that does not exist is refused when the routes are added, not at the first request.
    EXPECT_THROW(server::AddStaticRoutes(router, temp.Path() / "no-such-folder"), std::invalid_argument);
}

}  // namespace
