/*
 * Decides which reward names and icon file names are acceptable, and loads an icon's bytes. Reward
 * names are checked against forbidden characters, icon names against a short list of permitted
 * ones.
 */
#include "server/rewards/RewardNaming.h"

#include <fstream>
#include <sstream>

namespace server {

bool IsValidRewardName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name.front() == '.' || name.front() == ' ' || name.back() == ' ')
        return false;
    // Read as unsigned so that UTF-8 bytes from 0x80 up do not turn negative and count as control
    // characters.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) return false;
        if (std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos) return false;
    }
    // Rejecting malformed UTF-8 is left to the JSON layer, which refuses it.
    return true;
}

bool IsValidIconFile(std::string_view file) {
    constexpr std::string_view Suffix = ".png";
    // The first test refuses a bare ".png"; the longest accepted name is 68 bytes with its suffix.
    if (file.size() <= Suffix.size() || file.size() > 64 + Suffix.size() || !file.ends_with(Suffix)) return false;
    // Dots and separators are refused in the stem, so a name cannot lead out of the icons
    // directory.
    for (char c : file.substr(0, file.size() - Suffix.size())) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::optional<std::string> ReadIconFile(const std::filesystem::path& dataDir, std::string_view file) {
    if (!IsValidIconFile(file)) return std::nullopt;
    auto path = dataDir / "icons" / std::string(file);
    std::error_code error;
    // With the error code overload, a failed lookup counts as no icon instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace server
