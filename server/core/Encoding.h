#pragma once
// Byte-string encodings used by tokens and keys.

#include <optional>
#include <string>
#include <string_view>

namespace server {

std::string ToHex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view hex);
std::string ToBase64Url(std::string_view bytes);
std::optional<std::string> FromBase64Url(std::string_view text);
// The code points of UTF-8 text; none when it is not valid UTF-8 (overlong
// forms, surrogates and values past U+10FFFF included).
std::optional<std::u32string> DecodeUtf8(std::string_view text);
// SHA-256 of `bytes` as lowercase hex.
std::string Sha256Hex(std::string_view bytes);

}  // namespace server
