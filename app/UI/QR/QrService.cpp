/*
 * Turns text into pixels, then a texture, then a sprite, and returns nullopt as soon as the
 * encoding or the texture fails.
 */
#include "app/UI/QR/QrService.h"

#include <memory>

#include "engine/qr/QrImage.h"

namespace app {

std::optional<engine::Sprite> QrService::EncodeText(std::string_view text) {
    std::optional<engine::QrImage> image = engine::EncodeQrImage(text, ImageSize);
    if (!image) return std::nullopt;
    // The pixel bytes are handed over by move, so image->rgba must not be read afterwards.
    std::optional<engine::Texture> texture =
        engine::Texture::FromBytes(image->width, image->height, std::move(image->rgba));
    if (!texture) return std::nullopt;
    return engine::Sprite::Whole(std::make_shared<const engine::Texture>(std::move(*texture)), "QR");
}

}  // namespace app
