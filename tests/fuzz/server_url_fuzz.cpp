// Any path the server sends must join into a URL on that same server, or be
// refused with a reason.

#include <cstdint>
#include <string>

#include "app/NetworkSystem/Data/ServerUrl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string server = "http://game.test:8080";
    const std::string path(reinterpret_cast<const char*>(data), size);
    const auto joined = app::JoinWithinServer(server, path);
    if (!joined.Ok() && joined.Failure().Text().empty()) __builtin_trap();
    if (joined.Ok()) {
        const std::string& url = joined.Value();
        if (url != server + path) __builtin_trap();
        // Whatever follows the authority, the next character ends it.
        if (!path.empty() && path[0] != '/' && path[0] != '?' && path[0] != '#') __builtin_trap();
    }
    return 0;
}
