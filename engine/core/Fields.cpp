/*
 * Turns a JSON file into a parsed document and a JSON array into a run of floats for the field
 * readers, reporting an unopenable file, bad JSON or an ill-shaped array through the returned
 * Result.
 */
#include "engine/core/FieldsJson.h"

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

// Elements are written as they are checked, so a failure at index 2 leaves out[0] and out[1]
// already changed; the callers read into a local array and assign the field afterwards.
Result<void> ReadFloats(const nlohmann::json& json, float* out, std::size_t count, std::size_t required) {
    if (!json.is_array() || json.size() < required || json.size() > count) {
        return Error("expected an array of " + std::to_string(required) +
                     (required == count ? "" : " to " + std::to_string(count)) + " numbers");
    }
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (!json[i].is_number()) return common::Mismatch("a number", common::codec_detail::KindOf(json[i])).AtIndex(i);
        if (auto read = common::FromRealNumber(json[i].get<double>(), out[i]); !read) {
            return std::move(read).Failure().AtIndex(i);
        }
    }
    return Success();
}

}  // namespace engine::fields_detail
