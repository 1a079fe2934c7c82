#include "engine/core/Fields.h"

#include <fstream>
#include <sstream>

namespace engine::fields_detail {

Result<nlohmann::json> ReadJsonFile(const std::string& fullPath) {
    std::ifstream file(fullPath, std::ios::binary);
    if (!file) return Error("cannot open " + fullPath);
    std::ostringstream text;
    text << file.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& parseError) {
        return Error(parseError.what());
    }
}

}  // namespace engine::fields_detail
