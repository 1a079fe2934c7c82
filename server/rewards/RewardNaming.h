#pragma once
// What may name a reward and its icon. The client stores each icon in a file
// named after the reward, so a name must be safe as a file name on any
// device; icon file names are stricter still because they travel in URLs.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// 1 to 64 bytes of UTF-8 text without path separators, control characters or
// characters that file systems refuse, not starting with a dot or a space.
bool IsValidRewardName(std::string_view name);

// `<1..64 of A-Z a-z 0-9 - _>.png`.
bool IsValidIconFile(std::string_view file);

// The icon's bytes from `<dataDir>/icons/<file>`, or none when the name is not
// a valid icon file name or there is no such regular file.
std::optional<std::string> ReadIconFile(const std::filesystem::path& dataDir, std::string_view file);

}  // namespace server
