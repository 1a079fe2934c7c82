#pragma once
// Joins the server address and text the server sent (a reward's icon path)
// into a URL that is guaranteed to stay on that server.

#include <string>

#include "engine/core/Result.h"

namespace app {

// The address followed directly by the path, refused when the path holds
// control characters or when the result's scheme, host, port or user part
// differ from the address's ("@evil.example/x" would otherwise send the
// request, and its Authorization header, elsewhere). A refusal never quotes
// the path, which is outside input.
engine::Result<std::string> JoinWithinServer(const std::string& serverAddress, const std::string& path);

// Why the text cannot serve as a server address (not an absolute http or
// https URL, or one that ends in '/', which would double the endpoints'
// leading slash).
engine::Result<void> CheckServerAddress(const std::string& address);

}  // namespace app
