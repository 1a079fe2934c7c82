// Any time text must be refused or read as a moment that writes back as the
// same moment.

#include <cstdint>
#include <string_view>

#include "server/core/TimeText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto ms = server::ParseUtcTime(std::string_view(reinterpret_cast<const char*>(data), size));
    if (ms && server::ParseUtcTime(server::FormatUtcTime(*ms)) != ms) __builtin_trap();
    return 0;
}
