#pragma once
// The parts of a URL that decide where a request goes, read the way the HTTP
// client itself reads them, so a check on them cannot be fooled by a URL that
// a simpler parser would see differently.

#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

struct UrlOrigin {
    std::string scheme;  // lower case
    std::string host;    // lower case
    std::string port;    // the scheme's default port when none is written
    bool hasUserInfo = false;
    std::string user;    // empty when there is none

    friend bool operator==(const UrlOrigin&, const UrlOrigin&) = default;
};

// Refuses URLs without a scheme, with control characters or white space, and
// anything the HTTP client would not accept.
Result<UrlOrigin> ParseUrlOrigin(std::string_view url);

// Whether the text holds a byte below 0x20 or DEL.
bool HasControlCharacters(std::string_view text);

}  // namespace engine
