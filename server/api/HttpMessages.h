#pragma once
// Requests and answers as the API sees them, independent of the HTTP engine.

#include <string>
#include <utility>
#include <vector>

namespace server {

struct HttpRequest {
    std::string method;         // "GET", "POST", ...
    std::string path;           // as sent, without the query; never percent-decoded
    std::string authorization;  // the Authorization header, empty when absent
    std::string body;
    std::string remoteAddress;
    std::string acceptEncoding;  // the Accept-Encoding header, empty when absent
};

struct HttpResponse {
    int status = 200;
    std::string contentType;  // empty: no body
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // The route that answered, for the access log ("/api/login",
    // "/icons/<name>.png"); empty when none matched.
    std::string route;
};

}  // namespace server
