#include "app/NetworkSystem/Data/ServerUrl.h"

#include "engine/net/Url.h"

namespace app {

JoinedUrl JoinWithinServer(const std::string& serverAddress, const std::string& path) {
    if (engine::HasControlCharacters(path)) {
        return {std::nullopt, "the path holds control characters"};
    }
    const auto server = engine::ParseUrlOrigin(serverAddress);
    if (!server.origin) {
        return {std::nullopt, "the server address is not valid: " + server.error};
    }
    std::string joined = serverAddress + path;
    const auto target = engine::ParseUrlOrigin(joined);
    if (!target.origin) {
        return {std::nullopt, "the joined URL is not valid: " + target.error};
    }
    if (target.origin->scheme != server.origin->scheme || target.origin->host != server.origin->host ||
        target.origin->port != server.origin->port || target.origin->hasUserInfo != server.origin->hasUserInfo ||
        target.origin->user != server.origin->user) {
        return {std::nullopt, "the path leads away from the server address"};
    }
    return {std::move(joined), {}};
}

std::string ServerAddressProblem(const std::string& address) {
    const auto parsed = engine::ParseUrlOrigin(address);
    if (!parsed.origin) {
        return parsed.error;
    }
    if (parsed.origin->scheme != "http" && parsed.origin->scheme != "https") {
        return "the server address must be an http or https URL";
    }
    if (address.back() == '/') {
        return "the server address must not end in '/': endpoints start with one";
    }
    return {};
}

}  // namespace app
