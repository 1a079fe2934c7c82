#pragma once
// Turns the catalogue's pictures into files.
//
//   Render(picture)                 its pixels, straight (not premultiplied) RGBA
//   MetadataPath(png)               where a picture's nine-patch border is written
//   MetadataText(border)            the metadata file's text
//   WriteCatalogue(catalogue, dir)  writes every PNG and metadata file; the failure names the file

#include <filesystem>
#include <string>

#include "common/Result.h"
#include "engine/image/Texture.h"
#include "tools/artwork/Artwork.h"

namespace tools::artwork {

engine::Texture Render(const Picture& picture);
std::filesystem::path MetadataPath(const std::filesystem::path& png);
std::string MetadataText(const Border& border);
common::Result<void> WriteCatalogue(const Catalogue& catalogue, const std::filesystem::path& folder);

}  // namespace tools::artwork
