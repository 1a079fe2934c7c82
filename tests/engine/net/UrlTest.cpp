#include <gtest/gtest.h>

#include "engine/net/Url.h"

namespace engine {
namespace {

TEST(ParseUrlOrigin, ReadsSchemeHostPortAndUserAsTheClientWould) {
    const auto plain = ParseUrlOrigin("HTTP://Example.COM/api?x=1");
    ASSERT_TRUE(plain) << plain.Failure().Text();
    EXPECT_EQ(plain.Value(), (UrlOrigin{"http", "example.com", "80", false, ""}));

    const auto withPort = ParseUrlOrigin("https://127.0.0.1:8443/icons/a.png");
    ASSERT_TRUE(withPort);
    EXPECT_EQ(withPort->port, "8443");

    // What a naive split at the first '/' would miss: the host is the part
    // after '@', not before it.
    const auto userInfo = ParseUrlOrigin("http://127.0.0.1:8080@evil.example/x");
    ASSERT_TRUE(userInfo) << userInfo.Failure().Text();
    EXPECT_EQ(userInfo->host, "evil.example");
    EXPECT_TRUE(userInfo->hasUserInfo);
}

TEST(ParseUrlOrigin, RefusesWhatIsNotAnAbsoluteUrl) {
    for (const char* text : {"", "no scheme", "/path/only", "http://host/a\tb", "http://host/\x7f", "http://"}) {
        const auto parsed = ParseUrlOrigin(text);
        ASSERT_FALSE(parsed) << text;
        EXPECT_FALSE(parsed.Failure().Message().empty()) << text;
    }
}

}  // namespace
}  // namespace engine
