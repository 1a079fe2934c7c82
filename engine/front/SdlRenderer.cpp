/*
 * Draws a DrawList through SDL and, where a supported software surface was given, tries to write
 * straight into it through SurfaceCompositor. Draw looks for the last command that hides
 * everything before it, clears only when there is none, hands the remaining commands to the method
 * for their type and then frees the textures this frame did not use. The draw methods share caches
 * for pictures, text lines and changing pictures, whose entries must be marked used while drawing
 * or ReleaseUnused destroys them. SDL queues its own draws, so the queue is flushed before the
 * compositor writes, which keeps the drawing order.
 */
#include "engine/front/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/front/SurfaceCompositor.h"

namespace engine {
namespace {

SDL_Color ToSdl(Color c) {
    return {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)};
}

// Cache entries may hold null after a failed creation, so null is accepted here.
void Destroy(SDL_Texture* texture) {
    if (texture) SDL_DestroyTexture(texture);
}

// Whether the polygon is the rectangle p0 (top-left) → p2 (bottom-right),
// clockwise, as widgets draw most of the time.
bool IsAxisAlignedQuad(const std::vector<Vector2>& p) {
    // The comparisons are exact, so a rotated quad or one that starts at another corner is
    // refused, and so are empty and mirrored ones. (0,0) (10,0) (10,5) (0,5) passes; the same
    // corners starting from (10,0) do not.
    return p.size() == 4 && p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x &&
           p[0].x < p[1].x && p[1].y < p[2].y;
}

// Reads the alpha byte, the fourth of each pixel, and stops at the first one below 255. An opaque
// picture is scanned to its end, which is why PictureEntry keeps the result.
bool IsOpaque(const Texture& texture) {
    const auto bytes = texture.Bytes();
    for (std::size_t i = 3; i < bytes.size(); i += 4) {
        if (bytes[i] != 255) return false;
    }
    return true;
}

bool IsWhite(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255; }

// Packs red, green and blue into one number, so (255, 128, 0) becomes 0xFF8000. Alpha is left out
// because PaintFor makes tinted copies only for colours with alpha 255.
std::uint32_t RgbKey(SDL_Color c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

// An opaque picture in the targets' own layout, multiplied by the tint the
// way the renderers modulate a copy (each channel × tint / 255, rounded down).
SDL_Texture* MakeOpaqueTexture(SDL_Renderer& renderer, const Texture& source, SDL_Color tint) {
    SDL_Texture* made = SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STATIC,
                                          source.Width(), source.Height());
    if (!made) return nullptr;
    const auto bytes = source.Bytes();
    std::vector<std::uint32_t> pixels(bytes.size() / 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Integer division rounds down: a channel of 200 under a tint of 128 gives 25600 / 255 =
        // 100.
        const std::uint32_t r = bytes[i * 4] * std::uint32_t{tint.r} / 255;
        const std::uint32_t g = bytes[i * 4 + 1] * std::uint32_t{tint.g} / 255;
        const std::uint32_t b = bytes[i * 4 + 2] * std::uint32_t{tint.b} / 255;
        pixels[i] = 0xFF000000U | (r << 16) | (g << 8) | b;
    }
    // The pixel vector has no padding between rows, so the pitch is four bytes times the width.
    // SDL copies the data, so the vector may go afterwards.
    SDL_UpdateTexture(made, nullptr, pixels.data(), source.Width() * 4);
    return made;
}

// Tinted copies take memory of their own, so only small pictures get them
// (the faces of boxes), and only from software renderers: the others tint
// for free while they draw.
constexpr int MaxTintedPixels = 512 * 512;

}  // namespace

class SdlRenderer::Impl {
public:
    // Neither the renderer nor the font is owned; both outlive this object.
    // With the surface a software renderer draws into, tinted, faded and
    // stretched copies are written straight into it (SurfaceCompositor).
    Impl(SDL_Renderer& renderer, const TtfFont& font, SDL_Surface* softwareTarget);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Clears to the letter-box colour and draws the list over the canvas.
    void Draw(const DrawList& list, const CanvasFit& fit);
    // How many times a changing picture has been sent to the renderer.
    std::uint64_t PictureUploads() const { return uploads; }

private:
    // A texture owned by the cache that holds it. `used` is set when a frame draws with the entry
    // and cleared by ReleaseUnused at the end of that frame.
    struct Cached {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool used = false;
    };
    struct Picture {
        // Weak, so that the cache does not keep a picture alive after its owners have let it go.
        std::weak_ptr<const Texture> source;
        Cached cached;
        bool opaque = false;
        // For the compositor: where a see-through picture's rows can show.
        std::vector<SurfaceCompositor::VisibleRun> runs;
        // Tinted copies of an opaque picture, keyed by the tint's RGB.
        std::map<std::uint32_t, Cached> tints;
    };
    // The texture, vertex colour and blending that draw a picture in a colour.
    struct Paint {
        // Borrowed from the pictures cache, not owned. Null for an untextured draw, or for a
        // picture whose texture could not be made.
        SDL_Texture* texture = nullptr;
        SDL_Color colour{};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    };

    void DrawPolygonCommand(const DrawPolygon& polygon, const CanvasFit& fit);
    void DrawTextCommand(const DrawText& text, const CanvasFit& fit);
    void DrawPictureCommand(const DrawPicture& picture, const CanvasFit& fit);
    SDL_Rect SetClip(const Rect& clip, const CanvasFit& fit);
    // The last command that covers the whole output with opaque pixels:
    // nothing drawn before it shows, not even the clear.
    std::optional<std::size_t> LastCover(const DrawList& list, const CanvasFit& fit);
    bool CoversOutput(const DrawCommand& command, const CanvasFit& fit);
    Picture* PictureEntry(const std::shared_ptr<const Texture>& texture);
    Paint PaintFor(const std::shared_ptr<const Texture>& texture, SDL_Color colour);
    // A line of text; on a software target also its pixels, for the compositor.
    struct CachedText {
        Cached cached;
        Texture pixels;
        std::vector<SurfaceCompositor::VisibleRun> runs;
    };
    const CachedText* TextTexture(const std::string& text, int size);
    void ReleaseUnused();

    SDL_Renderer& renderer;
    const TtfFont& font;
    std::optional<SurfaceCompositor> compositor;
    bool software = false;
    // The output's size in pixels, read again at the start of each Draw; the cover test and the
    // picture copy rely on it.
    int outputWidth = 0;
    int outputHeight = 0;
    // Keyed by the texture's address; the weak pointer tells when it is gone
    // and the address may be reused.
    std::map<const Texture*, Picture> pictures;
    // Keyed by the text and its pixel size. The colour is not part of the key, because lines are
    // rendered in white and tinted while they are drawn.
    std::map<std::pair<std::string, int>, CachedText> texts;
    // Pictures that change in place, re-uploaded only when their version moves.
    struct Streamed {
        Cached cached;
        std::uint64_t version = 0;
    };
    std::map<const Texture*, Streamed> streamed;
    std::uint64_t uploads = 0;
    // Scratch buffers for DrawPolygonCommand, kept between draws so that their memory is reused.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};


SdlRenderer::Impl::Impl(SDL_Renderer& r, const TtfFont& f, SDL_Surface* softwareTarget) : renderer(r), font(f) {
    if (softwareTarget != nullptr && SurfaceCompositor::Supports(*softwareTarget)) compositor.emplace(*softwareTarget);
    // The renderer itself is asked, since it may be a software one even when no usable surface was
    // given. A failed query counts as not software, which only turns the tinted copies off.
    SDL_RendererInfo info{};
    software = SDL_GetRendererInfo(&renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// SDL textures must be destroyed while their renderer still exists, so this object has to go
// first. OffscreenView ensures that by declaring its target before its SdlRenderer, as members are
// destroyed in reverse order.
SdlRenderer::Impl::~Impl() {
    for (auto& [key, entry] : pictures) {
        Destroy(entry.cached.texture);
        for (auto& [tint, cached] : entry.tints) Destroy(cached.texture);
    }
    for (auto& [key, entry] : texts) Destroy(entry.cached.texture);
    for (auto& [key, entry] : streamed) Destroy(entry.cached.texture);
}

void SdlRenderer::Impl::Draw(const DrawList& list, const CanvasFit& fit) {
    if (SDL_GetRendererOutputSize(&renderer, &outputWidth, &outputHeight) != 0) outputWidth = outputHeight = 0;
    SDL_RenderSetClipRect(&renderer, nullptr);
    const std::optional<std::size_t> cover = LastCover(list, fit);
    if (!cover && compositor) {
        // Draws still waiting in SDL's queue must reach the surface before the compositor writes
        // to it; flushed later, they would land on top of what it wrote.
        SDL_RenderFlush(&renderer);
        compositor->Clear({0, 0, 0, 255});
    } else if (!cover) {
        SDL_SetRenderDrawColor(&renderer, 0, 0, 0, 255);
        SDL_RenderClear(&renderer);
    }
    // With a cover at index 6, commands 0 to 5 are skipped. Their textures are not marked used
    // either, so those that no later command needs are released at the end of this frame.
    for (std::size_t i = cover.value_or(0); i < list.Commands().size(); ++i) {
        const DrawCommand& command = list.Commands()[i];
        if (const auto* polygon = std::get_if<DrawPolygon>(&command)) DrawPolygonCommand(*polygon, fit);
        if (const auto* text = std::get_if<DrawText>(&command)) DrawTextCommand(*text, fit);
        if (const auto* picture = std::get_if<DrawPicture>(&command)) DrawPictureCommand(*picture, fit);
    }
    SDL_RenderSetClipRect(&renderer, nullptr);
    ReleaseUnused();
}

std::optional<std::size_t> SdlRenderer::Impl::LastCover(const DrawList& list, const CanvasFit& fit) {
    // Walks from the end, so the first hit is the latest cover. The index is tested before it is
    // lowered, which lets the unsigned counter visit 0 and makes an empty list run no pass.
    for (std::size_t i = list.Commands().size(); i-- > 0;) {
        if (CoversOutput(list.Commands()[i], fit)) return i;
    }
    return std::nullopt;
}

bool SdlRenderer::Impl::CoversOutput(const DrawCommand& command, const CanvasFit& fit) {
    // The rectangle must reach or pass all four edges. On an output of 540 × 960, one from (-1, 0)
    // that is 541.5 wide and 960 high covers it; one that starts at x = 0.5 does not.
    const auto covers = [&](const Rect& screen) {
        return screen.x <= 0 && screen.y <= 0 && screen.x + screen.width >= static_cast<float>(outputWidth) &&
               screen.y + screen.height >= static_cast<float>(outputHeight);
    };
    if (const auto* picture = std::get_if<DrawPicture>(&command)) {
        // Camera pictures are copied opaque.
        return !picture->texture->Empty() && covers(fit.CanvasToScreen(picture->target)) &&
               covers(fit.CanvasToScreen(picture->clip));
    }
    const auto* polygon = std::get_if<DrawPolygon>(&command);
    // Text commands end here too, as they are not polygons. Alpha is tested after its conversion
    // to a byte, the same value the draw uses.
    if (!polygon || !IsAxisAlignedQuad(polygon->points) || ToSdl(polygon->color).a != 255) return false;
    const Vector2 min = fit.CanvasToScreen(polygon->points[0]);
    const Vector2 max = fit.CanvasToScreen(polygon->points[2]);
    if (!covers({min.x, min.y, max.x - min.x, max.y - min.y}) || !covers(fit.CanvasToScreen(polygon->clip))) return false;
    if (!polygon->texture) return true;
    if (polygon->uvs.size() != 4 || !IsAxisAlignedQuad(polygon->uvs)) return false;
    // Asked last because a first lookup scans the picture and creates its texture. A picture
    // without a texture must not count as a cover: its draw is skipped, and whatever lies below
    // would be missing.
    const Picture* entry = PictureEntry(polygon->texture);
    return entry != nullptr && entry->cached.texture != nullptr && entry->opaque;
}

SDL_Rect SdlRenderer::Impl::SetClip(const Rect& clip, const CanvasFit& fit) {
    // SDL clips to whole pixels, so the corner is rounded down and the size up: x 10.6 with width
    // 20.2 becomes 10 and 21. The rectangle is also returned, because the compositor takes its
    // clip as an argument.
    const Rect screen = fit.CanvasToScreen(clip);
    const SDL_Rect rect{static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y)),
                        static_cast<int>(std::ceil(screen.width)), static_cast<int>(std::ceil(screen.height))};
    SDL_RenderSetClipRect(&renderer, &rect);
    return rect;
}

void SdlRenderer::Impl::DrawPolygonCommand(const DrawPolygon& polygon, const CanvasFit& fit) {
    const SDL_Color colour = ToSdl(polygon.color);
    // A fully transparent draw leaves every pixel as it is.
    if (polygon.points.size() < 3 || colour.a == 0) return;
    const SDL_Rect clip = SetClip(polygon.clip, fit);
    // Texture coordinates must match the points one to one; otherwise the polygon is drawn in its
    // plain colour.
    const bool textured = polygon.texture && polygon.uvs.size() == polygon.points.size();
    // Rectangles take the renderers' fill and copy paths, far cheaper than
    // triangles in software; both land on the same pixels.
    if (IsAxisAlignedQuad(polygon.points)) {
        const Vector2 min = fit.CanvasToScreen(polygon.points[0]);
        const Vector2 max = fit.CanvasToScreen(polygon.points[2]);
        const SDL_FRect target{min.x, min.y, max.x - min.x, max.y - min.y};
        if (!textured) {
            if (compositor) {
                SDL_RenderFlush(&renderer);
                // When the compositor answers false, the same draw goes on to SDL below. Its other
                // copies and fills follow the same pattern.
                if (compositor->Fill(target, colour, clip)) return;
            }
            SDL_SetRenderDrawBlendMode(&renderer, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(&renderer, colour.r, colour.g, colour.b, colour.a);
            SDL_RenderFillRectF(&renderer, &target);
            return;
        }
        if (IsAxisAlignedQuad(polygon.uvs)) {
            const Paint paint = PaintFor(polygon.texture, colour);
            if (!paint.texture) return;
            const auto w = static_cast<float>(polygon.texture->Width());
            const auto h = static_cast<float>(polygon.texture->Height());
            // Turns texture coordinates into whole texels: on a picture 64 wide, 0.25 to 0.75
            // gives x = 16 and width 32. Rounding matters, as a product of 15.9999 must still mean
            // texel 16.
            const SDL_Rect source{static_cast<int>(std::lround(polygon.uvs[0].x * w)),
                                  static_cast<int>(std::lround(polygon.uvs[0].y * h)),
                                  static_cast<int>(std::lround((polygon.uvs[2].x - polygon.uvs[0].x) * w)),
                                  static_cast<int>(std::lround((polygon.uvs[2].y - polygon.uvs[0].y) * h))};
            if (compositor && paint.blend == SDL_BLENDMODE_BLEND) {
                // Where the software renderer puts a copy: the target's whole pixels, truncated.
                const SDL_Rect to{static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                                  static_cast<int>(target.h)};
                SDL_RenderFlush(&renderer);
                // PaintFor has just made or found this entry, so the lookup is cheap. The runs are
                // gathered for see-through pictures only; an opaque picture drawn faded passes an
                // empty list.
                if (compositor->Copy(*polygon.texture, source, to, paint.colour, clip, PictureEntry(polygon.texture)->runs)) {
                    return;
                }
            } else if (compositor && paint.blend == SDL_BLENDMODE_NONE) {
                // From the picture itself in the draw's own tint, whichever copy the renderer would have taken.
                const SDL_Rect to{static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                                  static_cast<int>(target.h)};
                SDL_RenderFlush(&renderer);
                // The draw's own colour is passed because the source here is the untinted picture.
                // Where PaintFor chose a tinted copy, paint.colour is white and the tint would be
                // lost.
                if (compositor->CopyOpaque(*polygon.texture, source, to, colour, clip)) return;
            }
            // Blend mode and tint stay on a texture after a draw, and draws in different colours
            // share the cached ones, so all three are set before each copy.
            SDL_SetTextureBlendMode(paint.texture, paint.blend);
            SDL_SetTextureColorMod(paint.texture, paint.colour.r, paint.colour.g, paint.colour.b);
            SDL_SetTextureAlphaMod(paint.texture, paint.colour.a);
            SDL_RenderCopyF(&renderer, paint.texture, &source, &target);
            return;
        }
    }
    vertices.clear();
    indices.clear();
    for (std::size_t i = 0; i < polygon.points.size(); ++i) {
        const Vector2 p = fit.CanvasToScreen(polygon.points[i]);
        const Vector2 uv = textured ? polygon.uvs[i] : Vector2{};
        vertices.push_back({{p.x, p.y}, colour, {uv.x, uv.y}});
    }
    // Tried before PaintFor, so that a picture the compositor can fill by itself does not cause a
    // tinted copy to be made.
    if (textured && compositor && colour.a == 255) {
        const Picture* entry = PictureEntry(polygon.texture);
        SDL_RenderFlush(&renderer);
        if (entry->opaque && compositor->FillOpaque(*polygon.texture, colour, vertices, clip)) return;
    }
    const Paint paint = textured ? PaintFor(polygon.texture, colour) : Paint{nullptr, colour, SDL_BLENDMODE_BLEND};
    if (textured && !paint.texture) return;
    // Blended triangles take the renderer's slowest, most generic loop (radial fills).
    if (textured && compositor && paint.blend == SDL_BLENDMODE_BLEND) {
        SDL_RenderFlush(&renderer);
        if (compositor->BlendFan(*polygon.texture, paint.colour, vertices, clip)) return;
    }
    // The vertices were built with the draw's own colour. A tinted copy already contains it, and
    // applying it twice would darken the picture, so the paint's colour, white in that case,
    // replaces it.
    for (SDL_Vertex& vertex : vertices) vertex.color = paint.colour;
    // Splits the polygon into a fan around its first point: five points give 0-1-2, 0-2-3 and
    // 0-3-4. This fills the right area for convex polygons; fewer than three points were refused
    // above.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    if (paint.texture) {
        SDL_SetTextureBlendMode(paint.texture, paint.blend);
    } else {
        // Opaque plain triangles (the faces of world boxes) skip the per-pixel blend.
        SDL_SetRenderDrawBlendMode(&renderer, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(&renderer, paint.texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlRenderer::Impl::DrawTextCommand(const DrawText& text, const CanvasFit& fit) {
    if (text.text.empty() || ToSdl(text.color).a == 0) return;
    // Rendered at the screen's pixel size so that text stays sharp at any window size.
    const int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * fit.scale)));
    // A font size of 24 at a scale of 1.5 asks for 36 pixels. A new window scale thus leads to new
    // entries, and the old sizes are released after the first frame that does not draw them.
    const CachedText* line = TextTexture(text.text, size);
    if (!line) return;
    const Cached* cached = &line->cached;
    const SDL_Rect clip = SetClip(text.clip, fit);
    const SDL_Color colour = ToSdl(text.color);
    const Vector2 p = fit.CanvasToScreen(text.position);
    // A whole-pixel position and the line's own size copy the glyphs one to one, so they are not
    // blurred by resampling.
    const SDL_FRect target{std::round(p.x), std::round(p.y), static_cast<float>(cached->width),
                           static_cast<float>(cached->height)};
    if (compositor && !line->pixels.Empty()) {
        SDL_RenderFlush(&renderer);
        const SDL_Rect to{static_cast<int>(target.x), static_cast<int>(target.y), cached->width, cached->height};
        if (compositor->Copy(line->pixels, {0, 0, cached->width, cached->height}, to, colour, clip, line->runs)) return;
    }
    SDL_SetTextureColorMod(cached->texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(cached->texture, colour.a);
    SDL_RenderCopyF(&renderer, cached->texture, nullptr, &target);
}

void SdlRenderer::Impl::DrawPictureCommand(const DrawPicture& picture, const CanvasFit& fit) {
    const Texture& source = *picture.texture;
    if (source.Empty()) return;
    // Only the part inside the clip is copied, with whole-pixel rectangles:
    // the software renderer's stretch is several times slower when the
    // target runs past the surface.
    const Rect target = fit.CanvasToScreen(picture.target);
    const Rect clip = fit.CanvasToScreen(picture.clip);
    // The visible part is the overlap of target and clip.
    const float left = std::max(target.x, clip.x);
    const float top = std::max(target.y, clip.y);
    const float right = std::min(target.x + target.width, clip.x + clip.width);
    const float bottom = std::min(target.y + target.height, clip.y + clip.height);
    // Besides skipping draws with nothing to show, this keeps the divisions by the target's size
    // below away from zero.
    if (right <= left || bottom <= top || target.width <= 0 || target.height <= 0) return;
    const SDL_Rect shown{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                         static_cast<int>(std::lround(right - left)), static_cast<int>(std::lround(bottom - top))};
    // Source pixels per screen pixel. A picture 400 wide on a target 200 wide gives 2; if the clip
    // cuts 50 pixels off the left, the copy starts at source x = 100 and takes 300 pixels.
    const float perPixelX = static_cast<float>(source.Width()) / target.width;
    const float perPixelY = static_cast<float>(source.Height()) / target.height;
    const SDL_Rect from{static_cast<int>(std::lround((left - target.x) * perPixelX)),
                        static_cast<int>(std::lround((top - target.y) * perPixelY)),
                        static_cast<int>(std::lround((right - left) * perPixelX)),
                        static_cast<int>(std::lround((bottom - top) * perPixelY))};
    if (compositor) {
        // Straight from the picture: no conversion into a texture per camera frame.
        SDL_RenderFlush(&renderer);
        // The white tint leaves the colours unchanged, and the whole output serves as the clip
        // because `shown` has already been cut to the command's own.
        if (compositor->CopyOpaque(source, from, shown, {255, 255, 255, 255}, {0, 0, outputWidth, outputHeight}))
            return;
    }
    auto [it, inserted] = streamed.try_emplace(&source);
    Streamed& entry = it->second;
    // A texture's size is fixed once it is made, so a picture that has changed size needs a new
    // one.
    if (entry.cached.texture != nullptr && (entry.cached.width != source.Width() || entry.cached.height != source.Height())) {
        Destroy(entry.cached.texture);
        entry.cached.texture = nullptr;
    }
    if (entry.cached.texture == nullptr) {
        // An opaque picture in the targets' own layout: converted once per
        // upload, copied every frame without a conversion.
        entry.cached.texture = SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                                 source.Width(), source.Height());
        entry.cached.width = source.Width();
        entry.cached.height = source.Height();
        if (entry.cached.texture == nullptr) return;
        SDL_SetTextureBlendMode(entry.cached.texture, SDL_BLENDMODE_NONE);
        // From here on `inserted` means that the texture has no content yet: one remade after a
        // size change must be filled even if the picture's version is unchanged.
        inserted = true;
    }
    if (inserted || entry.version != picture.version) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(entry.cached.texture, nullptr, &pixels, &pitch) == 0) {
            // Rows are written with the pitch that the lock returned, since SDL may pad them
            // beyond four bytes per pixel.
            SDL_ConvertPixels(source.Width(), source.Height(), SDL_PIXELFORMAT_RGBA32, source.Bytes().data(),
                              source.Width() * 4, SDL_PIXELFORMAT_XRGB8888, pixels, pitch);
            SDL_UnlockTexture(entry.cached.texture);
        }
        entry.version = picture.version;
        ++uploads;
    }
    entry.cached.used = true;
    // An earlier polygon or text may have left its own clip on the renderer, which would cut this
    // picture. `shown` already respects the command's clip.
    SDL_RenderSetClipRect(&renderer, nullptr);
    SDL_RenderCopy(&renderer, entry.cached.texture, &from, &shown);
}

// Finds or makes the cached entry of a picture and marks it used. The result is never null, but
// its texture may be. The pixels are read only when the entry is made, so later changes in place
// do not show; pictures that change belong in DrawPicture commands, which carry a version.
SdlRenderer::Impl::Picture* SdlRenderer::Impl::PictureEntry(const std::shared_ptr<const Texture>& texture) {
    auto it = pictures.find(texture.get());
    // The address is known but its picture has died, so a new picture now lives there. Keeping the
    // entry would draw the old image in its place.
    if (it != pictures.end() && it->second.source.expired()) {
        Destroy(it->second.cached.texture);
        for (auto& [tint, cached] : it->second.tints) Destroy(cached.texture);
        pictures.erase(it);
        it = pictures.end();
    }
    if (it == pictures.end()) {
        Picture entry;
        entry.source = texture;
        entry.opaque = IsOpaque(*texture);
        if (compositor && !entry.opaque) entry.runs = SurfaceCompositor::VisibleRuns(*texture);
        SDL_Texture* made = nullptr;
        if (entry.opaque) {
            made = MakeOpaqueTexture(renderer, *texture, {255, 255, 255, 255});
        } else {
            made = SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->Width(),
                                     texture->Height());
            if (made) SDL_UpdateTexture(made, nullptr, texture->Bytes().data(), texture->Width() * 4);
        }
        entry.cached = {made, texture->Width(), texture->Height(), false};
        // An entry whose texture could not be made is stored as well, so the creation is not tried
        // again on each draw while the picture stays in use.
        it = pictures.emplace(texture.get(), std::move(entry)).first;
    }
    it->second.cached.used = true;
    // A std::map does not move its elements, so the pointer stays valid while other pictures are
    // added, until the entry is erased.
    return &it->second;
}

// Picks the cheapest way to draw a picture in a colour. See-through pictures and faded draws are
// blended; opaque ones replace what is below, either tinted by the renderer or from a copy that
// already holds the tint.
SdlRenderer::Impl::Paint SdlRenderer::Impl::PaintFor(const std::shared_ptr<const Texture>& texture, SDL_Color colour) {
    Picture* entry = PictureEntry(texture);
    if (!entry->cached.texture) return {};
    if (!entry->opaque || colour.a != 255) return {entry->cached.texture, colour, SDL_BLENDMODE_BLEND};
    // Opaque pixels drawn opaque replace what is under them: no blending.
    const SDL_Color white{255, 255, 255, 255};
    // White needs no tint, and only software renderers gain from a copy. The limit is 262144
    // pixels: 600 × 400 gets a copy, 1024 × 512 is tinted while it is drawn.
    if (IsWhite(colour) || !software || texture->Width() * texture->Height() > MaxTintedPixels) {
        return {entry->cached.texture, colour, SDL_BLENDMODE_NONE};
    }
    auto [it, inserted] = entry->tints.try_emplace(RgbKey(colour));
    if (inserted) it->second = {MakeOpaqueTexture(renderer, *texture, colour), texture->Width(), texture->Height(), false};
    it->second.used = true;
    // Without memory for the copy, the plain texture is tinted while it is drawn, with the same
    // picture as the result.
    if (!it->second.texture) return {entry->cached.texture, colour, SDL_BLENDMODE_NONE};
    return {it->second.texture, white, SDL_BLENDMODE_NONE};
}

const SdlRenderer::Impl::CachedText* SdlRenderer::Impl::TextTexture(const std::string& text, int size) {
    auto [it, inserted] = texts.try_emplace({text, size});
    CachedText& line = it->second;
    Cached& cached = line.cached;
    if (inserted) {
        // Runs only for a new entry. If the font or the rendering fails, the entry keeps a null
        // texture, and the line is skipped without another attempt for as long as each frame asks
        // for it.
        TTF_Font* face = font.Face(size);
        SDL_Surface* surface = face ? TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
        if (surface) {
            cached.texture = SDL_CreateTextureFromSurface(&renderer, surface);
            cached.width = surface->w;
            cached.height = surface->h;
            if (cached.texture) SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
            if (compositor) {
                line.pixels = Texture(surface->w, surface->h);
                // The compositor reads RGBA bytes, while SDL_ttf delivers a surface in a format
                // and pitch of its own.
                SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                                  SDL_PIXELFORMAT_RGBA32, line.pixels.MutableBytes().data(), surface->w * 4);
                line.runs = SurfaceCompositor::VisibleRuns(line.pixels);
            }
            // The texture and `pixels` both hold copies, so the surface is no longer needed.
            SDL_FreeSurface(surface);
        }
    }
    cached.used = true;
    return cached.texture ? &line : nullptr;
}

// Sweeps the caches once per Draw: entries not marked used are destroyed, the others lose their
// mark for the next frame. A picture or line left out of a single frame is therefore made anew
// when it returns.
void SdlRenderer::Impl::ReleaseUnused() {
    for (auto it = streamed.begin(); it != streamed.end();) {
        if (!it->second.cached.used) {
            Destroy(it->second.cached.texture);
            it = streamed.erase(it);
        } else {
            it->second.cached.used = false;
            ++it;
        }
    }
    for (auto it = texts.begin(); it != texts.end();) {
        if (!it->second.cached.used) {
            Destroy(it->second.cached.texture);
            it = texts.erase(it);
        } else {
            it->second.cached.used = false;
            ++it;
        }
    }
    for (auto it = pictures.begin(); it != pictures.end();) {
        Picture& entry = it->second;
        // Tints are swept one by one, as a picture that stays may no longer be drawn in one of its
        // colours. PaintFor marks the picture whenever it marks a tint, so an unused picture has
        // lost all its tints here before it is erased below.
        for (auto tint = entry.tints.begin(); tint != entry.tints.end();) {
            if (!tint->second.used) {
                Destroy(tint->second.texture);
                tint = entry.tints.erase(tint);
            } else {
                tint->second.used = false;
                ++tint;
            }
        }
        if (!entry.cached.used) {
            Destroy(entry.cached.texture);
            it = pictures.erase(it);
        } else {
            entry.cached.used = false;
            ++it;
        }
    }
}

SdlRenderer::SdlRenderer(SDL_Renderer& r, const TtfFont& f, SDL_Surface* softwareTarget)
    : impl(std::make_unique<Impl>(r, f, softwareTarget)) {}

// Defined here because unique_ptr needs the complete Impl to destroy it, and the header does not
// show it.
SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::Draw(const DrawList& list, const CanvasFit& fit) { impl->Draw(list, fit); }

std::uint64_t SdlRenderer::PictureUploads() const { return impl->PictureUploads(); }

}  // namespace engine
