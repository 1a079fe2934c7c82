/*
 * Splits a URL with libcurl's own parser into parts that can be compared. ParseUrlOrigin refuses
 * control characters first, lets curl parse the whole text, then copies out each part; scheme and
 * host are lowered so that comparing two origins ignores their case.
 */
#include "engine/net/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine {

namespace {

struct UrlHandleDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

struct CurlTextDeleter {
    void operator()(char* text) const { curl_free(text); }
};

// A missing part reads as empty; the caller decides whether that matters.
std::string ReadPart(CURLU* handle, CURLUPart part, unsigned int flags, CURLUcode* failure = nullptr) {
    char* raw = nullptr;
    const CURLUcode code = curl_url_get(handle, part, &raw, flags);
    // curl_url_get allocates the text, so it is owned at once and freed even if copying it into a
    // string throws.
    const std::unique_ptr<char, CurlTextDeleter> text(raw);
    if (failure != nullptr) {
        *failure = code;
    }
    return code == CURLUE_OK && text ? std::string(text.get()) : std::string();
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

bool HasControlCharacters(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

Result<UrlOrigin> ParseUrlOrigin(std::string_view url) {
    // Must come before the c_str() call below, where curl would stop reading at an embedded NUL
    // and judge only the front of the URL.
    if (HasControlCharacters(url)) {
        return Error("the URL holds control characters");
    }
    const std::unique_ptr<CURLU, UrlHandleDeleter> handle(curl_url());
    if (!handle) {
        return Error("out of memory");
    }
    const std::string text(url);
    // With no flags set, curl does not guess a missing scheme and refuses schemes it does not
    // support.
    const CURLUcode set = curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0);
    if (set != CURLUE_OK) {
        return Error(std::string("the URL is not valid: ") + curl_url_strerror(set));
    }
    UrlOrigin origin;
    origin.scheme = Lower(ReadPart(handle.get(), CURLUPART_SCHEME, 0));
    origin.host = Lower(ReadPart(handle.get(), CURLUPART_HOST, 0));
    origin.port = ReadPart(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    CURLUcode userCode = CURLUE_OK;
    CURLUcode passwordCode = CURLUE_OK;
    origin.user = ReadPart(handle.get(), CURLUPART_USER, 0, &userCode);
    // Read for its code alone; the password text is dropped. ReadPart returns an empty string for
    // a missing part, so only the code tells that from an empty one.
    ReadPart(handle.get(), CURLUPART_PASSWORD, 0, &passwordCode);
    origin.hasUserInfo = userCode == CURLUE_OK || passwordCode == CURLUE_OK;
    if (origin.scheme.empty() || origin.host.empty()) {
        return Error("the URL names no scheme or host");
    }
    return origin;
}

}  // namespace engine
