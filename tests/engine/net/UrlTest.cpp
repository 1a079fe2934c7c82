#include <gtest/gtest.h>

#include "engine/net/Url.h"

namespace engine {
namespace {

TEST(ParseUrlOrigin, ReadsSchemeHostPortAndUserAsTheClientWould) {
    const auto plain = ParseUrlOrigin("HTTP://Example.COM/api?x=1");
    ASSERT_TRUE(plain.origin) << plain.error;
    EXPECT_EQ(*plain.origin, (UrlOrigin{"http", "example.com", "80", false, ""}));

    const auto withPort = ParseUrlOrigin("https://127.0.0.1:8443/icons/a.png");
    ASSERT_TRUE(withPort.origin);
    EXPECT_EQ(withPort.origin->port, "8443");

    // What a naive split at the first '/' would miss: the host is the part
    // after '@', not before it.
    const auto userInfo = ParseUrlOrigin("http://127.0.0.1:8080@evil.example/x");
    ASSERT_TRUE(userInfo.origin) << userInfo.error;
    EXPECT_EQ(userInfo.origin->host, "evil.example");
    EXPECT_TRUE(userInfo.origin->hasUserInfo);
}

TEST(ParseUrlOrigin, RefusesWhatIsNotAnAbsoluteUrl) {
    for (const char* text : {"", "no scheme", "/path/only", "http://host/a\tb", "http://host/\x7f", "http://"}) {
        const auto parsed = ParseUrlOrigin(text);
        EXPECT_FALSE(parsed.origin) << text;
        EXPECT_FALSE(parsed.error.empty()) << text;
    }
}

}  // namespace
}  // namespace engine
