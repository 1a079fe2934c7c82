#pragma once
// A failure answered to the client: an HTTP status and a stable error code
// (see docs/server-api.md). `message` is English text for logs and humans.

#include <stdexcept>
#include <string>

namespace server {

class ApiError : public std::runtime_error {
public:
    ApiError(int status_, std::string code_, const std::string& message)
        : std::runtime_error(message), status(status_), code(std::move(code_)) {}
    int status;
    std::string code;
};

inline ApiError Malformed(const std::string& message) { return ApiError(400, "malformed_request", message); }

}  // namespace server
