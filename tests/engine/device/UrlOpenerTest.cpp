/*
 * Checks which links may leave the program and how they are passed to an external handler.
 * IsOpenableUrl is tested on plain strings. The SystemUrlOpener tests start a real shell script
 * that records its arguments in a temporary folder, then read that record back. The handler runs
 * separately from the test, so reading the record waits for it for a limited time.
 */
#include "engine/device/UrlOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(UrlOpenerTest, OnlyWebAndMailLinksAreOpenable) {
    // The scheme matches in any letter case, and spaces or non-ASCII letters after it are allowed.
    for (const char* url : {"http://example.com", "HTTPS://example.com/a?b=c d", "mailto:ala@example.com",
                            "https://example.com/zażółć"})
        EXPECT_TRUE(IsOpenableUrl(url)) << url;
    // Web links need two slashes and a host, and mailto needs an address. A leading dash could be
    // taken for an option by the handler, and a line break is refused even after a valid link.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "Tutorial", "tutorial", "--help",
                            "-https://x", "http:example.com", "https:///path", "mailto:", "ftp://example.com",
                            "https://example.com/\nsecond", "", ":"})
        EXPECT_FALSE(IsOpenableUrl(url)) << url;
}

class SystemUrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Writes the argument count and the first argument to a temporary name, then renames it.
        // Recorded waits for the final name, so it cannot read a half-written file.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << record.string() << ".tmp\"\nmv \""
                              << record.string() << ".tmp\" \"" << record.string() << "\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }

    // The handler runs on its own; wait for what it wrote (bounded).
    std::string Recorded() {
        for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // If the handler never wrote, the stream fails to open and the result is empty, which the
        // comparison then reports.
        std::ifstream in(record);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Members are built in declaration order, and each path below needs the one before it.
    test_support::TempFolder temp;
    std::filesystem::path folder = temp.Path();
    std::filesystem::path script = folder / "handler.sh";
    std::filesystem::path record = folder / "arguments";
};

TEST_F(SystemUrlOpenerTest, TheUrlReachesTheHandlerAsOneArgumentWithoutAShell) {
    SystemUrlOpener opener(script.string());
    // A shell would split this at the semicolon, expand IFS and run touch, leaving a file named
    // pwned in the working directory.
    const std::string url = "https://example.com/a b?q='x';touch${IFS}pwned&r=$(id)";
    ASSERT_TRUE(opener.Open(url));
    // The leading 1 is the argument count, so the space did not split the link.
    EXPECT_EQ(Recorded(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(SystemUrlOpenerTest, ARefusedSchemeIsLoggedAndNothingRuns) {
    SystemUrlOpener opener(script.string());
    LogCapture log;
    EXPECT_FALSE(opener.Open("javascript:alert(document.cookie)"));
    EXPECT_FALSE(opener.Open("Tutorial"));
    EXPECT_TRUE(log.Contains("Refused to open a link with the scheme 'javascript'", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("Refused to open a link without a scheme", LogLevel::Warning));
    // The log names the scheme but must not repeat the rest of the link.
    EXPECT_FALSE(log.Contains("cookie"));
    // Gives a handler started by mistake time to leave its record before the test looks for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(record));
}

TEST_F(SystemUrlOpenerTest, AMissingHandlerIsReported) {
    SystemUrlOpener opener((folder / "no-such-program").string());
    LogCapture log;
    EXPECT_FALSE(opener.Open("https://example.com"));
    EXPECT_TRUE(log.Contains("Cannot start", LogLevel::Error));
}

}  // namespace
}  // namespace engine
