// Any bearer token text must be refused or name the user it was issued to;
// base64url must round-trip whatever it decodes.

#include <cstdint>
#include <string>

#include "server/auth/AccessTokens.h"
#include "server/core/Encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const server::AccessTokens tokens(std::string(32, 'k'));
    static const std::string issued = tokens.Issue("user-1", 1'000'000, 60'000);
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (auto user = tokens.Verify(text, 1'000'001); user && text != issued) {
        // Only a token signed with the key verifies; the fuzzer cannot forge one.
        __builtin_trap();
    }
    if (auto decoded = server::FromBase64Url(text)) {
        if (server::FromBase64Url(server::ToBase64Url(*decoded)) != decoded) __builtin_trap();
    }
    if (tokens.Verify(issued, 1'000'001) != std::optional<std::string>("user-1")) __builtin_trap();
    return 0;
}
