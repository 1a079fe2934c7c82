// Any date text must parse to a valid date or to nothing, never crash.

#include <cstdint>
#include <string_view>

#include "engine/device/DateCulture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::IcuDateCulture polish("pl_PL", "Europe/Warsaw");
    static const engine::IcuDateCulture english("en_US", "America/New_York");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const engine::IcuDateCulture* culture : {&polish, &english}) {
        if (auto parsed = culture->Parse(text); parsed && !engine::IsValidDateTime(*parsed)) __builtin_trap();
    }
    return 0;
}
