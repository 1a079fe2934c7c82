/*
 * Converts between sprites and PNG files named after the icon: AddToCache encodes and writes,
 * IconByName reads and decodes. Nothing is remembered between calls, so each one asks the folder
 * again, and IsIconCached tells only that a file exists, not that it decodes.
 */
#include "app/Rewards/IconCache.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/image/Png.h"

namespace app {

std::string IconCache::FileNameOf(std::string_view iconName) { return std::string(iconName) + ".png"; }

bool IconCache::IsIconCached(std::string_view iconName) const { return folder.Exists(FileNameOf(iconName)); }

bool IconCache::AddToCache(const engine::Sprite& icon, std::string_view name) {
    // Icons are written once and decoded at every opening of the rewards.
    const std::vector<std::uint8_t> png = engine::EncodePng(icon.GetTexture(), engine::PngPacking::FastToRead);
    // Refused before the write, so that no empty file appears which IsIconCached would then report
    // as a stored icon.
    if (png.empty()) {
        engine::Log::Warning("The icon " + std::string(name) + " has no pixels to store");
        return false;
    }
    return folder.WriteAllBytes(FileNameOf(name), png, engine::FileAccess::Shared);
}

std::optional<engine::Sprite> IconCache::IconByName(std::string_view iconName) const {
    const std::string file = FileNameOf(iconName);
    std::optional<std::vector<std::uint8_t>> bytes = folder.ReadAllBytes(file);
    if (!bytes) return std::nullopt;
    std::optional<engine::Texture> texture = engine::DecodePngInPlace(std::move(*bytes), folder.PathOf(file));
    if (!texture) return std::nullopt;
    return engine::Sprite::Whole(std::make_shared<const engine::Texture>(std::move(*texture)), std::string(iconName));
}

}  // namespace app
