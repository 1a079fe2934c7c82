/*
 * Draws lists of commands into offscreen targets and compares the pixels read back with what they
 * should be. Two of the tests check chosen pixels against colours worked out by hand. The long one
 * between them compares whole frames with PlainFrame, which replays the same list through direct
 * SDL calls on a target of its own. Quad and Gradient supply the shapes and textures. A renderer
 * draws through its target's SDL renderer, so each test makes the target and the font first, then
 * fills a list, calls Draw and reads the frame.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/front/OffscreenTarget.h"
#include "engine/front/SdlRenderer.h"
#include "engine/ui/Fill.h"

namespace engine {
namespace {

// The corners run from the top left to the top right, bottom right and bottom left. PlainFrame
// relies on this order when it takes points 0 and 2 as opposite corners. Without a texture the uvs
// stay empty.
DrawPolygon Quad(Rect r, Color colour, Rect clip, std::shared_ptr<const Texture> texture = nullptr) {
    DrawPolygon quad;
    quad.points = {r.Min(), {r.x + r.width, r.y}, r.Max(), {r.x, r.y + r.height}};
    // This test has to come before the move on the next line, which leaves `texture` null.
    if (texture) quad.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quad.texture = std::move(texture);
    quad.color = colour;
    quad.clip = clip;
    return quad;
}

// With the bars, canvas x becomes target x + 50 while y is unchanged: target pixel (60, 20) shows
// canvas point (10, 20).
TEST(SdlRenderer, DrawsLetterBoxedPolygonsTexturesAndTextOffscreen) {
    auto target = OffscreenTarget::Create(200, 200);
    ASSERT_TRUE(target);
    auto font = TtfFont::OpenSystemFont();
    ASSERT_TRUE(font);
    SdlRenderer renderer(target->Renderer(), *font);
    const Rect canvas{0, 0, 100, 200};
    const auto fit = CanvasFit::For({100, 200}, {200, 200});  // scale 1, bars 50 px wide on both sides

    // Two texels stretched over 100 pixels give each one 50: red covers target x 50 to 99, blue
    // 100 to 149.
    auto checker = std::make_shared<Texture>(2, 1);
    checker->SetPixel(0, 0, {255, 0, 0, 255});
    checker->SetPixel(1, 0, {0, 0, 255, 255});

    // Order matters here: the half-transparent white and the letter are expected on top of the
    // green that is already drawn.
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
    // White at half alpha over green gives red 0 * 0.5 + 255 * 0.5 = 127.5, hence the tolerance,
    // while green stays at 255 from both sides.
    const Rgba8 blended = frame.GetPixel(60, 20);
    EXPECT_NEAR(blended.r, 128, 2);
    EXPECT_EQ(blended.g, 255);
    // Target x 140 is canvas x 90: within the white quad's 100 pixels, but past its clip, which
    // ends at 50.
    EXPECT_EQ(frame.GetPixel(140, 20), (Rgba8{0, 255, 0, 255}));  // outside the clip
    EXPECT_EQ(frame.GetPixel(70, 150), (Rgba8{255, 0, 0, 255}));  // left texel
    EXPECT_EQ(frame.GetPixel(130, 150), (Rgba8{0, 0, 255, 255}));  // right texel
    // Counts pixels where the black letter pulls green below 100. The box must stay on the green
    // square: the letter box to its left and the checker from y 100 down have no green at all, so
    // their pixels would count as dark without any letter.
    int dark = 0;
    for (int y = 50; y < 100; ++y) {
        for (int x = 60; x < 100; ++x) dark += frame.GetPixel(x, y).g < 100;
    }
    EXPECT_GT(dark, 50) << "the letter was not drawn";
}

// The frame as the renderer blends it with no shortcut: every picture an
// RGBA texture, every draw blended in its colour.
Texture PlainFrame(const DrawList& list, int width, int height, const TtfFont& font) {
    // Coordinates in the list are used directly as output pixels, with no CanvasFit, so the frame
    // is comparable only when canvas and output have the same size.
    auto target = OffscreenTarget::Create(width, height);
    SDL_Renderer& renderer = target->Renderer();
    SDL_SetRenderDrawColor(&renderer, 0, 0, 0, 255);
    SDL_RenderClear(&renderer);
    // SDL may queue render calls, so the textures are kept here and destroyed only after
    // ReadPixels has fetched the frame.
    std::vector<SDL_Texture*> made;
    for (const DrawCommand& command : list.Commands()) {
        if (const auto* text = std::get_if<DrawText>(&command)) {
            // The glyphs are rendered white so that the colour mod alone sets the tint: 255 scaled
            // by a mod of 128 is 128. The surface also gives the size of the copy, so it is freed
            // after that.
            SDL_Surface* line = TTF_RenderUTF8_Blended(font.Face(text->fontSize), text->text.c_str(), {255, 255, 255, 255});
            SDL_Texture* texture = SDL_CreateTextureFromSurface(&renderer, line);
            made.push_back(texture);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(texture, ColorByte(text->color.r), ColorByte(text->color.g), ColorByte(text->color.b));
            SDL_SetTextureAlphaMod(texture, ColorByte(text->color.a));
            const SDL_FRect to{text->position.x, text->position.y, static_cast<float>(line->w), static_cast<float>(line->h)};
            // Removes the clip an earlier polygon may have left on the renderer. The text's own
            // clip is not applied, which makes no difference as long as it spans the whole output,
            // as in the cases below.
            SDL_RenderSetClipRect(&renderer, nullptr);
            SDL_RenderCopyF(&renderer, texture, nullptr, &to);
            SDL_FreeSurface(line);
            continue;
        }
        if (const auto* picture = std::get_if<DrawPicture>(&command)) {
            // Pictures that change in place are copied opaque, in the target's layout.
            const Texture& source = *picture->texture;
            SDL_Texture* texture = SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STATIC,
                                                     source.Width(), source.Height());
            made.push_back(texture);
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(source.Width()) * source.Height());
            // The conversion drops alpha, and the blend mode below overwrites what is there, so a
            // picture with see-through pixels would still land opaque.
            SDL_ConvertPixels(source.Width(), source.Height(), SDL_PIXELFORMAT_RGBA32, source.Bytes().data(),
                              source.Width() * 4, SDL_PIXELFORMAT_XRGB8888, pixels.data(), source.Width() * 4);
            SDL_UpdateTexture(texture, nullptr, pixels.data(), source.Width() * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            // Position and size are rounded separately, halves away from zero: {150.6, 20, 31,
            // 57.5} becomes {151, 20, 31, 58}.
            const SDL_Rect to{static_cast<int>(std::lround(picture->target.x)),
                              static_cast<int>(std::lround(picture->target.y)),
                              static_cast<int>(std::lround(picture->target.width)),
                              static_cast<int>(std::lround(picture->target.height))};
            SDL_RenderSetClipRect(&renderer, nullptr);
            SDL_RenderCopy(&renderer, texture, nullptr, &to);
            continue;
        }
        // Text and pictures have already gone on to the next command, so a polygon is what
        // remains; std::get would throw for anything else.
        const auto& polygon = std::get<DrawPolygon>(command);
        const SDL_Color c{ColorByte(polygon.color.r), ColorByte(polygon.color.g), ColorByte(polygon.color.b),
                          ColorByte(polygon.color.a)};
        // The casts cut fractions off, so a clip has to be in whole pixels to be reproduced
        // exactly.
        const SDL_Rect clip{static_cast<int>(polygon.clip.x), static_cast<int>(polygon.clip.y),
                            static_cast<int>(polygon.clip.width), static_cast<int>(polygon.clip.height)};
        SDL_RenderSetClipRect(&renderer, &clip);
        // An untextured polygon is filled as the box between points 0 and 2, which is right only
        // for upright rectangles such as Quad makes.
        if (!polygon.texture) {
            const SDL_FRect to{polygon.points[0].x, polygon.points[0].y, polygon.points[2].x - polygon.points[0].x,
                               polygon.points[2].y - polygon.points[0].y};
            SDL_SetRenderDrawBlendMode(&renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(&renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(&renderer, &to);
            continue;
        }
        const Texture& picture = *polygon.texture;
        // RGBA32 means the bytes R, G, B, A in memory order on any endianness, so the texture's
        // bytes are uploaded unconverted, at 4 bytes a pixel.
        SDL_Texture* texture = SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                 picture.Width(), picture.Height());
        made.push_back(texture);
        SDL_UpdateTexture(texture, nullptr, picture.Bytes().data(), picture.Width() * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        const auto& p = polygon.points;
        // Only an upright rectangle starting along a horizontal edge is copied. The copy takes the
        // whole texture and ignores the uvs, so it suits the 0 to 1 corners Quad sets. The tilted
        // case fails at once, with y 20 against 35, and goes to the triangles.
        if (p.size() == 4 && p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x) {
            const SDL_FRect to{polygon.points[0].x, polygon.points[0].y, polygon.points[2].x - polygon.points[0].x,
                               polygon.points[2].y - polygon.points[0].y};
            SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(texture, c.a);
            SDL_RenderCopyF(&renderer, texture, nullptr, &to);
        } else {
            std::vector<SDL_Vertex> vertices;
            std::vector<int> indices;
            for (std::size_t i = 0; i < polygon.points.size(); ++i) {
                // The tint travels in each vertex here, so no colour or alpha mod is set. There
                // must be one uv for each point.
                vertices.push_back({{polygon.points[i].x, polygon.points[i].y}, c, {polygon.uvs[i].x, polygon.uvs[i].y}});
                // Splits the outline into a fan around point 0: five points give (0, 1, 2), (0, 2,
                // 3) and (0, 3, 4).
                if (i >= 2) indices.insert(indices.end(), {0, static_cast<int>(i) - 1, static_cast<int>(i)});
            }
            SDL_RenderGeometry(&renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
        }
    }
    Texture frame = target->ReadPixels();
    for (SDL_Texture* texture : made) SDL_DestroyTexture(texture);
    return frame;
}

// A picture with every kind of pixel: opaque, see-through, clear, and in a
// gradient so that a wrong sample or a wrong rounding shows.
std::shared_ptr<Texture> Gradient(int width, int height, bool opaque) {
    auto texture = std::make_shared<Texture>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The alpha wraps around, so neighbours can differ sharply: in row 0 it is 222 at x 6
            // and 259 % 256 = 3 at x 7. Red and green rise steadily instead; at width 20, red goes
            // 0, 12, 25 and ends at 242.
            const auto alpha = static_cast<std::uint8_t>(opaque ? 255 : (x * 37 + y * 11) % 256);
            texture->SetPixel(x, y, {static_cast<std::uint8_t>(x * 255 / width), static_cast<std::uint8_t>(y * 255 / height),
                                     static_cast<std::uint8_t>((x * y) % 256), alpha});
        }
    }
    return texture;
}

// Each case is drawn by the renderer and by PlainFrame, and the two frames must agree exactly,
// with no tolerance for rounding.
TEST(SdlRenderer, ShortcutsLandOnTheSamePixelsAsPlainBlending) {
    const Rect whole{0, 0, 240, 160};
    const auto clear = Gradient(20, 12, false);
    const auto opaque = Gradient(16, 16, true);
    // Clear margins and clear rows, as round-cornered frames and landscapes have.
    const auto framed = Gradient(24, 18, false);
    // Clears columns 0 to 2 and 21 to 23, rows 0 to 3 and row 9. These pixels keep a strong red
    // under alpha 0, so one drawn by mistake would show.
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 24; ++x) {
            if (x < 3 || x > 20 || y < 4 || y == 9) framed->SetPixel(x, y, {200, 10, 10, 0});
        }
    }
    struct Case {
        std::string name;
        DrawCommand draw;
    };
    // Only the points are replaced: the uvs of the unit square stay, so each moved corner keeps
    // its corner of the texture.
    DrawPolygon tilted = Quad({0, 0, 1, 1}, {0.8F, 0.6F, 0.9F, 1}, whole, opaque);
    tilted.points = {{30, 20}, {150, 35}, {140, 120}, {20, 100}};
    // The picture cases hold a bare pointer to this texture, so it has to outlive the loop over
    // the cases.
    const auto camera = Gradient(45, 80, true);
    // A radially filled picture over `area`, as a ring or a timer draws.
    const auto radial = [](Rect area, float amount, FillOrigin origin, Color colour, Rect clip,
                           std::shared_ptr<const Texture> picture) {
        // Quad supplies the colour, clip and texture; its outline is then replaced by the filled
        // part. Each point is computed from its uv, which keeps the two lists equally long: in the
        // area {10, 10, 90, 90}, uv (0.5, 0.5) becomes (55, 55).
        DrawPolygon fan = Quad(area, colour, clip, std::move(picture));
        fan.uvs = FillPolygon(FillMethod::Radial360, origin, FillDirection::Clockwise, amount);
        fan.points.clear();
        for (const Vector2 uv : fan.uvs)
            fan.points.push_back({area.x + uv.x * area.width, area.y + uv.y * area.height});
        return fan;
    };
    // A fan whose second and third triangles make an upright rectangle,
    // which the renderer copies instead of rasterising.
    const auto squared = [](Color colour, std::shared_ptr<const Texture> picture) {
        // Points 0 to 3 are the corners of a 60 by 40 rectangle, and point 4 adds one more
        // triangle beside it. With five points PlainFrame draws the whole shape as triangles,
        // giving the reference for the renderer's copy.
        DrawPolygon fan = Quad({0, 0, 1, 1}, colour, {0, 0, 240, 160}, std::move(picture));
        fan.points = {{100, 60}, {160, 60}, {160, 100}, {100, 100}, {70, 130}};
        fan.uvs = {{0.5F, 0.4F}, {0.9F, 0.4F}, {0.9F, 0.8F}, {0.5F, 0.8F}, {0.1F, 1}};
        return fan;
    };
    const Case cases[] = {
        {"stretched, tinted and faded", Quad({3.6F, 5.3F, 97.5F, 61.2F}, {0.8F, 0.5F, 0.3F, 0.7F}, whole, clear)},
        {"stretched, plain", Quad({10, 10, 200, 130}, {1, 1, 1, 1}, whole, clear)},
        {"at its own size, faded", Quad({40.7F, 30.2F, 20, 12}, {1, 1, 1, 0.35F}, whole, clear)},
        {"framed, at its own size, faded", Quad({60, 50, 24, 18}, {1, 1, 1, 0.6F}, whole, framed)},
        {"framed, stretched, tinted", Quad({12.5F, 20, 171, 77.7F}, {0.4F, 0.8F, 1, 1}, whole, framed)},
        {"at its own size, tinted", Quad({90, 70, 20, 12}, {0.2F, 0.9F, 0.5F, 1}, whole, clear)},
        {"opaque, faded", Quad({5, 5, 160, 96}, {1, 1, 1, 0.4F}, whole, opaque)},
        {"opaque, tinted, stretched", Quad({5, 5, 90, 150}, {0.7F, 0.7F, 0.7F, 1}, whole, opaque)},
        {"opaque, plain, stretched", Quad({0, 0, 240, 160}, {1, 1, 1, 1}, whole, opaque)},
        {"opaque, plain, at its own size", Quad({31.7F, 22.2F, 16, 16}, {1, 1, 1, 1}, whole, opaque)},
        {"opaque, tinted, at its own size", Quad({131, 82, 16, 16}, {0.3F, 0.6F, 0.9F, 1}, whole, opaque)},
        {"opaque, tinted, shrunk, past its clip",
         Quad({100.5F, 60, 11, 7}, {0.5F, 1, 0.25F, 1}, {0, 0, 105, 64}, opaque)},
        {"opaque, tinted, tilted", tilted},
        {"text, tinted", DrawText{"Zażółć gęś", 30, {7, 40}, {0.1F, 0.5F, 0.9F, 1}, whole}},
        {"text, faded", DrawText{"Jaźń", 44, {20, 80}, {1, 1, 1, 0.45F}, whole}},
        {"opaque, turned a quarter, edges through pixel centres",
         [&] {
             // The edges slope at 45 degrees: the one from (100, 10) to (150, 60) runs through the
             // pixel centre (100.5, 10.5). Such ties show whether both ways give an edge pixel to
             // the same side.
             DrawPolygon diamond = tilted;
             diamond.points = {{100, 10}, {150, 60}, {100, 110}, {50, 60}};
             return diamond;
         }()},
        {"opaque, tilted, past its clip and the output",
         [&] {
             // The corners reach beyond the 240 by 160 output on all four sides, while the clip
             // keeps x 10 to 210 and y 5 to 125.
             DrawPolygon past = tilted;
             past.points = {{-30.4F, 10.7F}, {120.2F, -20.5F}, {260.9F, 90.1F}, {60.3F, 190.6F}};
             past.color = {1, 1, 1, 1};
             past.clip = {10, 5, 200, 120};
             return past;
         }()},
        {"see-through, radially filled, tinted and faded",
         radial({30.4F, 12.2F, 120.5F, 130.3F}, 0.62F, FillOrigin::Top, {0.8F, 0.6F, 0.9F, 0.75F}, whole, clear)},
        {"see-through, radially filled, plain, past its clip",
         radial({120.7F, 20.1F, 140, 150}, 0.91F, FillOrigin::Left, {1, 1, 1, 1}, {0, 10, 200, 120}, framed)},
        {"opaque, radially filled, faded",
         radial({10, 10, 90, 90}, 0.3F, FillOrigin::Right, {1, 1, 1, 0.5F}, whole, opaque)},
        {"see-through fan with a rectangle in it", squared({0.9F, 0.7F, 1, 0.8F}, clear)},
        {"opaque fan with a rectangle in it", squared({0.6F, 1, 0.8F, 1}, opaque)},
        {"picture changing in place, stretched", DrawPicture{camera.get(), 1, {10.4F, 5.2F, 120, 150.3F}, whole}},
        {"picture changing in place, shrunk", DrawPicture{camera.get(), 1, {150.6F, 20, 31, 57.5F}, whole}},
        {"past its clip", Quad({150, 100, 120, 80}, {0.9F, 0.9F, 0.4F, 0.8F}, {0, 0, 200, 130}, clear)},
        {"opaque fill", Quad({3.6F, 5.3F, 97.5F, 61.7F}, {0.8F, 0.5F, 0.3F, 1}, whole)},
        {"opaque fill, past its clip and the output",
         Quad({-20.5F, 90.2F, 300.9F, 99.5F}, {0.1F, 0.2F, 0.9F, 1}, {7, 3, 150, 140})},
        {"opaque fill thinner than a pixel", Quad({50.2F, 20.9F, 0.4F, 30.3F}, {1, 1, 0, 1}, whole)},
        {"opaque fill, white", Quad({0, 0, 240, 160}, {1, 1, 1, 1}, {30, 20, 100, 90})},
        {"see-through fill", Quad({10.5F, 10.5F, 50, 50}, {0.2F, 0.9F, 0.5F, 0.5F}, whole)},
        {"see-through fill, past its clip and the output",
         Quad({-12.7F, 30.4F, 300.2F, 0.6F}, {0.9F, 0.1F, 0.3F, 0.1F}, {5, 0, 180, 150})},
    };
    auto font = TtfFont::OpenSystemFont();
    ASSERT_TRUE(font);
    DrawList list;
    auto target = OffscreenTarget::Create(240, 160);
    ASSERT_TRUE(target);
    // One renderer and one target serve all the cases, so whatever they carry over from an earlier
    // case must not change a later one. PlainFrame starts from a new target each time.
    SdlRenderer renderer(target->Renderer(), *font, &target->Surface());
    for (const Case& c : cases) {
        // Over a striped backdrop, so that blending shows in every channel.
        auto stripes = std::make_shared<Texture>(240, 160);
        for (int y = 0; y < 160; ++y) {
            // With alpha 200 the backdrop is itself blended over black: red at x 200 ends near 200
            // * 200 / 255 = 157. Blue repeats, 255 at y 85 and 2 at y 86.
            for (int x = 0; x < 240; ++x) stripes->SetPixel(x, y, {static_cast<std::uint8_t>(x), 90, static_cast<std::uint8_t>(y * 3 % 256), 200});
        }
        list.Clear();
        list.Add(Quad(whole, {1, 1, 1, 1}, whole, stripes));
        // The variant is unpacked because Add is given the concrete command type; exactly one of
        // these three lines matches.
        if (const auto* polygon = std::get_if<DrawPolygon>(&c.draw)) list.Add(*polygon);
        if (const auto* text = std::get_if<DrawText>(&c.draw)) list.Add(*text);
        if (const auto* picture = std::get_if<DrawPicture>(&c.draw)) list.Add(*picture);
        // Canvas and output are the same size, so the fit moves and scales nothing, as PlainFrame
        // requires.
        renderer.Draw(list, CanvasFit::For({240, 160}, {240, 160}));
        const Texture shown = target->ReadPixels();
        const Texture plain = PlainFrame(list, 240, 160, *font);
        // Counting first gives one failure per case, with its name, instead of up to 38,400
        // separate ones.
        int differing = 0;
        for (int y = 0; y < 160; ++y) {
            for (int x = 0; x < 240; ++x) differing += !(shown.GetPixel(x, y) == plain.GetPixel(x, y));
        }
        EXPECT_EQ(differing, 0) << c.name;
    }
}

TEST(SdlRenderer, DrawsNothingUnderACommandThatCoversTheOutput) {
    auto target = OffscreenTarget::Create(60, 40);
    ASSERT_TRUE(target);
    auto font = TtfFont::OpenSystemFont();
    ASSERT_TRUE(font);
    SdlRenderer renderer(target->Renderer(), *font, &target->Surface());
    const Rect whole{0, 0, 60, 40};
    const auto fit = CanvasFit::For({60, 40}, {60, 40});
    DrawList list;
    list.Add(Quad(whole, {1, 0, 0, 1}, whole));
    list.Add(Quad({0, 0, 30, 40}, {0, 0, 1, 1}, whole, Gradient(4, 4, true)));
    // This opaque green spans the whole output, so the red and the gradient before it must leave
    // no trace, while the white square after it must still blend over it.
    list.Add(Quad(whole, {0, 1, 0, 1}, whole));
    list.Add(Quad({10, 10, 10, 10}, {1, 1, 1, 0.5F}, whole));
    renderer.Draw(list, fit);
    Texture frame = target->ReadPixels();
    EXPECT_EQ(frame.GetPixel(5, 5), (Rgba8{0, 255, 0, 255}));
    // Half white over green gives red 127.5; a larger value would mean the red quad below had
    // shown through.
    EXPECT_NEAR(frame.GetPixel(15, 15).r, 128, 1);
    EXPECT_EQ(frame.GetPixel(15, 15).g, 255);

    // A see-through or letter-boxed cover hides nothing: what is under it still shows.
    list.Clear();
    list.Add(Quad(whole, {1, 0, 0, 1}, whole));
    list.Add(Quad(whole, {0, 1, 0, 0.5F}, whole));
    renderer.Draw(list, fit);
    frame = target->ReadPixels();
    // Half green over red leaves about 127 red and 128 green. Red would be 0 if the lower quad had
    // been skipped.
    EXPECT_NEAR(frame.GetPixel(5, 5).r, 127, 1);
    EXPECT_NEAR(frame.GetPixel(5, 5).g, 128, 1);
    // A 60 wide canvas in an 80 wide output at scale 1 leaves bars of 10 pixels, so x 2 lies in
    // the left one. The previous frame coloured that pixel, so this Draw has to paint it black
    // again.
    renderer.Draw(list, CanvasFit::For({60, 40}, {80, 40}));
    frame = target->ReadPixels();
    EXPECT_EQ(frame.GetPixel(2, 5), (Rgba8{0, 0, 0, 255}));
}

}  // namespace
}  // namespace engine
