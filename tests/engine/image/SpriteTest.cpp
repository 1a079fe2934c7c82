#include <gtest/gtest.h>

#include "engine/image/Sprite.h"

namespace engine {
namespace {

TEST(Sprite, CutAcceptsOnlyRectanglesInsideTheTexture) {
    auto texture = std::make_shared<const Texture>(64, 32);
    struct Case {
        PixelRect rect;
        float pixelsPerUnit;
        bool valid;
    };
    const Case cases[] = {
        {{0, 0, 64, 32}, 100, true},  {{32, 16, 32, 16}, 50, true}, {{33, 0, 32, 32}, 100, false},
        {{-1, 0, 8, 8}, 100, false},  {{0, 0, 0, 8}, 100, false},   {{0, 0, 8, 8}, 0, false},
        {{0, 30, 8, 3}, 100, false},
    };
    for (const auto& c : cases) {
        const auto sprite = Sprite::Cut(texture, c.rect, {0.5f, 1}, c.pixelsPerUnit);
        EXPECT_EQ(sprite.has_value(), c.valid) << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x" << c.rect.height;
    }
}

TEST(Sprite, SharesItsTextureAndSizesByPixelsPerUnit) {
    auto texture = std::make_shared<Texture>(256, 128);
    const auto sprite = Sprite::Cut(texture, {0, 0, 200, 100}, {0, 0}, 50, "card");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->WorldSize(), (Vector2{4, 2}));
    texture->SetPixel(1, 1, {9, 9, 9, 9});
    EXPECT_EQ(sprite->GetTexture().GetPixel(1, 1), (Rgba8{9, 9, 9, 9}));
    EXPECT_EQ(Sprite::Whole(texture).Pivot(), (Vector2{0.5f, 0.5f}));
}

}  // namespace
}  // namespace engine
