// Any import file must give locations or an AdminError naming the line; a
// location that parses has finite numbers or is refused by the range check.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "server/admin/Admin.h"
#include "server/admin/LocationCsv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        for (const auto& location :
             server::ParseLocationsCsv(std::string_view(reinterpret_cast<const char*>(data), size))) {
            if (!common::IsGameType(static_cast<std::int32_t>(location.gameType))) __builtin_trap();
            try {
                server::CheckLocation(location);
                if (!std::isfinite(location.latitude) || !std::isfinite(location.radiusMetres)) __builtin_trap();
            } catch (const server::AdminError&) {
            }
        }
    } catch (const server::AdminError& e) {
        if (std::string_view(e.what()).rfind("line ", 0) != 0) __builtin_trap();
    }
    return 0;
}
