#include "engine/core/Fields.h"

#include <fstream>
#include <sstream>

namespace engine::fields_detail {

std::optional<nlohmann::json> ReadJsonFile(const std::string& fullPath, std::string& error) {
    std::ifstream file(fullPath, std::ios::binary);
    if (!file) {
        error = "cannot open " + fullPath;
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& parseError) {
        error = parseError.what();
        return std::nullopt;
    }
}

}  // namespace engine::fields_detail
