#include <gtest/gtest.h>

#include "engine/front/OffscreenTarget.h"
#include "engine/front/SdlRenderer.h"

namespace engine {
namespace {

DrawPolygon Quad(Rect r, Color colour, Rect clip, std::shared_ptr<const Texture> texture = nullptr) {
    DrawPolygon quad;
    quad.points = {r.Min(), {r.x + r.width, r.y}, r.Max(), {r.x, r.y + r.height}};
    if (texture) quad.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quad.texture = std::move(texture);
    quad.color = colour;
    quad.clip = clip;
    return quad;
}

TEST(SdlRenderer, DrawsLetterBoxedPolygonsTexturesAndTextOffscreen) {
    auto target = OffscreenTarget::Create(200, 200);
    ASSERT_TRUE(target);
    auto font = TtfFont::OpenSystemFont();
    ASSERT_TRUE(font);
    SdlRenderer renderer(target->Renderer(), *font);
    const Rect canvas{0, 0, 100, 200};
    const auto fit = CanvasFit::For({100, 200}, {200, 200});  // scale 1, bars 50 px wide on both sides

    auto checker = std::make_shared<Texture>(2, 1);
    checker->SetPixel(0, 0, {255, 0, 0, 255});
    checker->SetPixel(1, 0, {0, 0, 255, 255});

    DrawList list;
    list.Add(Quad({0, 0, 100, 100}, {0, 1, 0, 1}, canvas));
    list.Add(Quad({0, 100, 100, 100}, Color{}, canvas, checker));
    // Half-transparent white over the green square, clipped to its left half.
    list.Add(Quad({0, 0, 100, 40}, {1, 1, 1, 0.5f}, {0, 0, 50, 200}));
    list.Add(DrawText{"Ż", 40, {10, 50}, {0, 0, 0, 1}, canvas});
    renderer.Draw(list, fit);

    const Texture frame = target->ReadPixels();
    EXPECT_EQ(frame.GetPixel(10, 100), (Rgba8{0, 0, 0, 255}));    // letter box
    EXPECT_EQ(frame.GetPixel(140, 80), (Rgba8{0, 255, 0, 255}));  // green, unblended
    const Rgba8 blended = frame.GetPixel(60, 20);
    EXPECT_NEAR(blended.r, 128, 2);
    EXPECT_EQ(blended.g, 255);
    EXPECT_EQ(frame.GetPixel(140, 20), (Rgba8{0, 255, 0, 255}));  // outside the clip
    EXPECT_EQ(frame.GetPixel(70, 150), (Rgba8{255, 0, 0, 255}));  // left texel
    EXPECT_EQ(frame.GetPixel(130, 150), (Rgba8{0, 0, 255, 255}));  // right texel
    int dark = 0;
    for (int y = 50; y < 100; ++y) {
        for (int x = 60; x < 100; ++x) dark += frame.GetPixel(x, y).g < 100;
    }
    EXPECT_GT(dark, 50) << "the letter was not drawn";
}

}  // namespace
}  // namespace engine
