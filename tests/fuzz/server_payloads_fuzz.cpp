// Any request body must read into its payload or be refused as the client's
// fault (ApiError 400), never crash or fail as the server's own fault.

#include <cstdint>
#include <string_view>

#include "server/api/ApiError.h"
#include "server/api/WireJson.h"

namespace {

template <class Parse>
void Check(Parse parse, std::string_view body) {
    try {
        parse(body);
    } catch (const server::ApiError& e) {
        if (e.status != 400) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    Check(server::ParseLoginPayload, body);
    Check(server::ParseRefreshSessionPayload, body);
    Check(server::ParsePlayabilityPayload, body);
    Check(server::ParseStartGamePayload, body);
    Check(server::ParseGameResultPayload, body);
    return 0;
}
