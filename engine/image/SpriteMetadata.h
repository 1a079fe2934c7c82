#pragma once
// A sprite's metadata: a small JSON file beside its PNG, "frames/button.png"
// → "frames/button.sprite.json", holding what a picture file cannot say.
//
//   { "border": [left, top, right, bottom] }   nine-patch margins in pixels
//
//   SpriteMetadataPath(png)            where the metadata of a PNG lives
//   ReadSpriteMetadata(path, sprite)   the sprite with its metadata applied; no
//                                      file means no metadata; a bad file is an error

#include <filesystem>

#include "engine/core/Result.h"
#include "engine/image/Sprite.h"

namespace engine {

std::filesystem::path SpriteMetadataPath(const std::filesystem::path& png);
Result<Sprite> ReadSpriteMetadata(const std::filesystem::path& metadataPath, Sprite sprite);

}  // namespace engine
