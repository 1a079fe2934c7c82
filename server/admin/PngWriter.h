#pragma once
// Encodes RGBA pixels as a PNG file's bytes (8-bit, no interlace).

#include <cstdint>
#include <string>
#include <vector>

namespace server {

std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace server
