// The URL reading of engine/net/Url.h in a browser: the browser's own URL
// parser, the one its fetch uses, so a check cannot disagree with where a
// request goes.

#include <algorithm>
#include <sstream>

#include "engine/net/Url.h"
#include "engine/web/BrowserCalls.h"

namespace engine {

bool HasControlCharacters(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

Result<UrlOrigin> ParseUrlOrigin(std::string_view url) {
    if (HasControlCharacters(url)) return Error("the URL holds control characters");
    if (std::any_of(url.begin(), url.end(), [](char c) { return c == ' '; })) {
        return Error("the URL holds white space");
    }
    // Lines: scheme, host, port, user, whether user information is present.
    const std::string parts = browser::TakeText(markerplay_url_origin(std::string(url).c_str()));
    if (parts.empty()) return Error("the URL is not valid");
    std::istringstream lines(parts);
    UrlOrigin origin;
    std::string userInfo;
    std::getline(lines, origin.scheme);
    std::getline(lines, origin.host);
    std::getline(lines, origin.port);
    std::getline(lines, origin.user);
    std::getline(lines, userInfo);
    origin.hasUserInfo = userInfo == "1";
    return origin;
}

}  // namespace engine
