// Any response body must read into a record or give a message, never crash;
// the reader must take for JSON exactly what nlohmann takes; and a record it
// reads must write and read back unchanged.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/WireCodec.h"
#include "common/WireRecords.h"

namespace {

template <class T>
void Check(std::string_view text) {
    const auto read = common::FromJsonText<T>(text);
    const std::string why = read.Ok() ? std::string() : read.Failure().Text();
    if (!read.Ok() && why.empty()) __builtin_trap();
    const bool syntaxRefused = !read.Ok() && (why.rfind("not valid JSON", 0) == 0 || why.rfind("empty body", 0) == 0);
    // nlohmann takes a NUL byte for the end of the input; JSON has no place for one.
    const bool json = text.find('\0') == std::string_view::npos && nlohmann::json::accept(text);
    // Numbers whose exponent lies past what the parser reads (nlohmann takes
    // 1e-99999999999 for 0) are refused with the body, as not valid JSON:
    // the body is refused either way, only the message differs.
    const bool numberBeyondParser = why.find("Problem while parsing a number") != std::string::npos;
    if (why.find("nesting too deep") == std::string::npos && !numberBeyondParser && syntaxRefused == json) {
        __builtin_trap();
    }
    if (read.Ok()) {
        const auto again = common::FromJsonText<T>(common::ToJsonText(read.Value()));
        if (!again.Ok() || !(again.Value() == read.Value())) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check<common::LoginResponse>(text);
    Check<common::RefreshSessionResponse>(text);
    Check<common::StartGameResponse>(text);
    Check<common::PlayabilityResponse>(text);
    Check<common::RewardsResponse>(text);
    Check<common::RewardResponse>(text);
    Check<common::GetVersionResponse>(text);
    Check<common::SessionToken>(text);
    Check<common::GameResultPayload>(text);
    return 0;
}
