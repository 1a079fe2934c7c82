/*
 * Both functions rest on the engine's origin parser. The join parses the address alone and again
 * with the path appended, then compares the two origins; the address check parses once and adds
 * the rules that joining an endpoint relies on.
 */
#include "app/NetworkSystem/Data/ServerUrl.h"

#include "engine/net/Url.h"

namespace app {

using engine::Error;

engine::Result<std::string> JoinWithinServer(const std::string& serverAddress, const std::string& path) {
    if (engine::HasControlCharacters(path)) {
        return Error("the path holds control characters");
    }
    const auto server = engine::ParseUrlOrigin(serverAddress);
    if (!server) {
        return Error("the server address is not valid: " + server.Failure().Message());
    }
    std::string joined = serverAddress + path;
    const auto target = engine::ParseUrlOrigin(joined);
    if (!target) {
        return Error("the joined URL is not valid: " + target.Failure().Message());
    }
    if (target->scheme != server->scheme || target->host != server->host || target->port != server->port ||
        target->hasUserInfo != server->hasUserInfo || target->user != server->user) {
        return Error("the path leads away from the server address");
    }
    return joined;
}

engine::Result<void> CheckServerAddress(const std::string& address) {
    const auto parsed = engine::ParseUrlOrigin(address);
    if (!parsed) {
        return parsed.Failure();
    }
    if (parsed->scheme != "http" && parsed->scheme != "https") {
        return Error("the server address must be an http or https URL");
    }
    // back() needs non-empty text, which the scheme test above has already ensured.
    if (address.back() == '/') {
        return Error("the server address must not end in '/': endpoints start with one");
    }
    return engine::Success();
}

}  // namespace app
