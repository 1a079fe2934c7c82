/*
 * Keeps a request's headers well formed and turns a finished transfer into results the caller can
 * read. Setting a bad header records a problem text that a client can check before sending. Later
 * one completion call stores the status with the body text, a decoded picture or an error text.
 */
#include "engine/net/HttpExchange.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "engine/image/Png.h"

namespace engine {

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a plain char can hold for
               // bytes from 0x80 up.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool BreaksHeaderLine(char c) { return c == '\r' || c == '\n' || c == '\0'; }

// Accepts visible ASCII, 33 to 126, except the colon that ends a header name; a UTF-8 byte such as
// 0xC3 becomes 195 and is refused.
bool IsTokenCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 32 && u < 127 && c != ':';
}

}  // namespace

HttpExchange::HttpExchange(std::string theUrl, std::string theMethod, HttpResponseKind theKind)
    : url(std::move(theUrl)), method(std::move(theMethod)), kind(theKind) {}

void HttpExchange::SetRequestHeader(std::string name, std::string value) {
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsTokenCharacter)) {
        // The first problem is kept and nothing clears it, so a valid header set later does not
        // make the exchange sendable again.
        if (problem.empty()) {
            problem = "a header name is not a valid token";
        }
        return;
    }
    if (std::any_of(value.begin(), value.end(), BreaksHeaderLine)) {
        if (problem.empty()) {
            problem = "the value of header " + name + " holds a line break or NUL";
        }
        return;
    }
    const auto same = std::find_if(requestHeaders.begin(), requestHeaders.end(),
                                   [&](const HttpHeader& header) { return EqualIgnoringCase(header.name, name); });
    // Setting Accept and then accept leaves one entry, still spelled Accept, with the second
    // value.
    if (same != requestHeaders.end()) {
        same->value = std::move(value);
    } else {
        requestHeaders.push_back({std::move(name), std::move(value)});
    }
}

std::optional<std::string_view> HttpExchange::RequestHeader(std::string_view name) const {
    for (const auto& header : requestHeaders) {
        if (EqualIgnoringCase(header.name, name)) {
            // The view points into the stored header, so changing the headers can leave it
            // dangling.
            return header.value;
        }
    }
    return std::nullopt;
}

void HttpExchange::CompleteWithResponse(std::int64_t statusCode, std::string responseBody) {
    done = true;
    networkError = false;
    responseCode = statusCode;
    if (kind == HttpResponseKind::Text) {
        responseText = std::move(responseBody);
        return;
    }
    // An error body is not decoded: a 404 leaves both the picture and PictureError() empty, and
    // only the status tells.
    if (statusCode >= 400) {
        return;
    }
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(responseBody.data()), responseBody.size());
    auto decoded = TryDecodePng(bytes);
    if (decoded) {
        responsePicture = std::move(decoded).Value();
    } else {
        pictureError = "the downloaded body is not a PNG picture: " + decoded.Failure().Message();
    }
}

void HttpExchange::CompleteWithNetworkError(std::string description, std::int64_t statusCode) {
    done = true;
    networkError = true;
    responseCode = statusCode;
    networkErrorText = std::move(description);
}

}  // namespace engine
