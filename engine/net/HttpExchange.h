#pragma once
// One HTTP exchange: the request to send and, once an HTTP client has run it,
// what came back.
//
// Request side (set before the exchange starts):
//   Url(), Method(), Kind()               fixed at construction
//   SetRequestHeader(name, value)         replaces a header of the same name
//   SetBody(text)                         raw UTF-8 bytes; none by default
//   SetTimeoutSeconds(seconds)            the whole exchange's limit
//   Problem()                             why the exchange must not be sent
// Readings (valid once IsDone()):
//   IsNetworkError()   no completed exchange: refused, unreachable, time-out, TLS
//   IsHttpError()      the server answered with a status of 400 or more
//   ResponseCode()     the HTTP status, 0 when no response arrived
//   ResponseText()     the body as bytes (text exchanges)
//   ResponsePicture()  the decoded body (picture exchanges), none when the
//                      body was not a picture; PictureError() says why
//
// The HTTP client owns the running transfer but never the exchange: callers
// share it, so the body and headers outlive the transfer by construction.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/image/Texture.h"

namespace engine {

enum class HttpResponseKind { Text, Picture };

struct HttpHeader {
    std::string name;
    std::string value;
};

class HttpExchange {
public:
    HttpExchange(std::string url, std::string method, HttpResponseKind kind);

    const std::string& Url() const { return url; }
    const std::string& Method() const { return method; }
    HttpResponseKind Kind() const { return kind; }

    // A name or value that could break out of its header line (CR, LF, NUL;
    // a name that is empty or holds ':' or white space) is not stored and
    // marks the exchange as unsendable, so a half-built request never leaves.
    void SetRequestHeader(std::string name, std::string value);
    const std::vector<HttpHeader>& RequestHeaders() const { return requestHeaders; }
    // The value of a header, matched without regard to case.
    std::optional<std::string_view> RequestHeader(std::string_view name) const;

    void SetBody(std::string utf8) { body = std::move(utf8); }
    const std::string& Body() const { return body; }

    void SetTimeoutSeconds(int seconds) { timeoutSeconds = seconds; }
    // 0 means no limit.
    int TimeoutSeconds() const { return timeoutSeconds; }

    // Empty while the exchange may be sent; otherwise the reason it may not,
    // naming the header but never its value (it may hold a token).
    const std::string& Problem() const { return problem; }

    bool IsDone() const { return done; }
    bool IsNetworkError() const { return networkError; }
    bool IsHttpError() const { return !networkError && responseCode >= 400; }
    std::int64_t ResponseCode() const { return responseCode; }
    const std::string& ResponseText() const { return responseText; }
    const std::optional<Texture>& ResponsePicture() const { return responsePicture; }
    const std::string& PictureError() const { return pictureError; }
    // The client's description of a network error, for logs.
    const std::string& NetworkErrorText() const { return networkErrorText; }

    // Called by HTTP clients (and test fakes) exactly once per exchange.
    // A picture exchange decodes a successful body here.
    void CompleteWithResponse(std::int64_t statusCode, std::string responseBody);
    void CompleteWithNetworkError(std::string description, std::int64_t statusCode = 0);

private:
    std::string url;
    std::string method;
    HttpResponseKind kind;
    std::vector<HttpHeader> requestHeaders;
    std::string body;
    int timeoutSeconds = 0;
    std::string problem;

    bool done = false;
    bool networkError = false;
    std::int64_t responseCode = 0;
    std::string responseText;
    std::optional<Texture> responsePicture;
    std::string pictureError;
    std::string networkErrorText;
};

}  // namespace engine
