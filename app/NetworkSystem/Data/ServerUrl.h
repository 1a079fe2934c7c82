#pragma once
// Joins the server address and text the server sent (a reward's icon path)
// into a URL that is guaranteed to stay on that server.

#include <optional>
#include <string>

namespace app {

struct JoinedUrl {
    std::optional<std::string> url;
    // Why the joined URL was refused; empty on success. Never holds the path
    // itself, which is outside input.
    std::string error;
};

// The address followed directly by the path, refused when the path holds
// control characters or when the result's scheme, host, port or user part
// differ from the address's ("@evil.example/x" would otherwise send the
// request, and its Authorization header, elsewhere).
JoinedUrl JoinWithinServer(const std::string& serverAddress, const std::string& path);

// Why the text cannot serve as a server address (not an absolute http or
// https URL, or one that ends in '/', which would double the endpoints'
// leading slash), or empty text when it can.
std::string ServerAddressProblem(const std::string& address);

}  // namespace app
