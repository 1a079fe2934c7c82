/*
 * Finds the JSON file that belongs to a picture and applies its nine-patch border to a sprite.
 * Reading checks the shape of the file first, then each margin, and leaves the fit against the
 * sprite's rectangle to Sprite::WithBorder.
 */
#include "engine/image/SpriteMetadata.h"

#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {

std::filesystem::path SpriteMetadataPath(const std::filesystem::path& png) {
    std::filesystem::path path = png;
    path.replace_extension(".sprite.json");
    return path;
}

Result<Sprite> ReadSpriteMetadata(const std::filesystem::path& metadataPath, Sprite sprite) {
    std::error_code error;
    if (!std::filesystem::exists(metadataPath, error)) return sprite;
    const std::string file = metadataPath.filename().string();
    std::ifstream in(metadataPath, std::ios::binary);
    // With exceptions off, malformed or empty input gives a discarded value, which the next line
    // turns into an error.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return Error(file + ": not a JSON object");
    for (auto it = json.begin(); it != json.end(); ++it) {
        // Unknown keys are errors, so a misspelt "border" is reported instead of being ignored.
        if (it.key() != "border") return Error(file + ": unknown field").InField(it.key());
    }
    const auto border = json.find("border");
    // An empty object is valid and changes nothing.
    if (border == json.end()) return sprite;
    if (!border->is_array() || border->size() != 4) {
        return Error(file + ": expected [left, top, right, bottom]").InField("border");
    }
    int margins[4]{};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& margin = (*border)[i];
        // The type is tested first because get throws on a non-number; the range is tested in 64
        // bits before narrowing to int. 2.0 is refused as a float.
        if (!margin.is_number_integer() || margin.get<std::int64_t>() < 0 ||
            margin.get<std::int64_t>() > std::numeric_limits<int>::max()) {
            return Error(file + ": margins are whole numbers of pixels, 0 or more").InField("border");
        }
        margins[i] = margin.get<int>();
    }
    auto bordered = sprite.WithBorder({margins[0], margins[1], margins[2], margins[3]});
    if (!bordered) return Error(file + ": the margins overlap inside the picture").InField("border");
    return *bordered;
}

}  // namespace engine
