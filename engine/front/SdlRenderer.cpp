#include "engine/front/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

SDL_Color ToSdl(Color c) {
    return {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)};
}

void Destroy(SDL_Texture* texture) {
    if (texture) SDL_DestroyTexture(texture);
}

// Whether the polygon is the rectangle p0 (top-left) → p2 (bottom-right),
// clockwise, as widgets draw most of the time.
bool IsAxisAlignedQuad(const std::vector<Vector2>& p) {
    return p.size() == 4 && p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x &&
           p[0].x < p[1].x && p[1].y < p[2].y;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer& r, const TtfFont& f) : renderer(r), font(f) {}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, entry] : pictures) Destroy(entry.second.texture);
    for (auto& [key, entry] : texts) Destroy(entry.texture);
    for (auto& [key, entry] : streamed) Destroy(entry.cached.texture);
}

void SdlRenderer::Draw(const DrawList& list, const CanvasFit& fit) {
    SDL_SetRenderDrawColor(&renderer, 0, 0, 0, 255);
    SDL_RenderSetClipRect(&renderer, nullptr);
    SDL_RenderClear(&renderer);
    for (const DrawCommand& command : list.Commands()) {
        if (const auto* polygon = std::get_if<DrawPolygon>(&command)) DrawPolygonCommand(*polygon, fit);
        if (const auto* text = std::get_if<DrawText>(&command)) DrawTextCommand(*text, fit);
        if (const auto* picture = std::get_if<DrawPicture>(&command)) DrawPictureCommand(*picture, fit);
    }
    SDL_RenderSetClipRect(&renderer, nullptr);
    ReleaseUnused();
}

void SdlRenderer::SetClip(const Rect& clip, const CanvasFit& fit) {
    const Rect screen = fit.CanvasToScreen(clip);
    const SDL_Rect rect{static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y)),
                        static_cast<int>(std::ceil(screen.width)), static_cast<int>(std::ceil(screen.height))};
    SDL_RenderSetClipRect(&renderer, &rect);
}

void SdlRenderer::DrawPolygonCommand(const DrawPolygon& polygon, const CanvasFit& fit) {
    if (polygon.points.size() < 3 || polygon.color.a <= 0) return;
    SetClip(polygon.clip, fit);
    const SDL_Color colour = ToSdl(polygon.color);
    const bool textured = polygon.texture && polygon.uvs.size() == polygon.points.size();
    // Rectangles take the renderers' fill and copy paths, far cheaper than
    // triangles in software; both land on the same pixels.
    if (IsAxisAlignedQuad(polygon.points)) {
        const Vector2 min = fit.CanvasToScreen(polygon.points[0]);
        const Vector2 max = fit.CanvasToScreen(polygon.points[2]);
        const SDL_FRect target{min.x, min.y, max.x - min.x, max.y - min.y};
        if (!textured) {
            SDL_SetRenderDrawBlendMode(&renderer, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(&renderer, colour.r, colour.g, colour.b, colour.a);
            SDL_RenderFillRectF(&renderer, &target);
            return;
        }
        if (IsAxisAlignedQuad(polygon.uvs)) {
            SDL_Texture* texture = PictureTexture(polygon.texture);
            if (!texture) return;
            const auto w = static_cast<float>(polygon.texture->Width());
            const auto h = static_cast<float>(polygon.texture->Height());
            const SDL_Rect source{static_cast<int>(std::lround(polygon.uvs[0].x * w)),
                                  static_cast<int>(std::lround(polygon.uvs[0].y * h)),
                                  static_cast<int>(std::lround((polygon.uvs[2].x - polygon.uvs[0].x) * w)),
                                  static_cast<int>(std::lround((polygon.uvs[2].y - polygon.uvs[0].y) * h))};
            SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
            SDL_SetTextureAlphaMod(texture, colour.a);
            SDL_RenderCopyF(&renderer, texture, &source, &target);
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
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    SDL_Texture* texture = textured ? PictureTexture(polygon.texture) : nullptr;
    // Opaque plain triangles (the faces of world boxes) skip the per-pixel blend.
    if (!texture) SDL_SetRenderDrawBlendMode(&renderer, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(&renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlRenderer::DrawTextCommand(const DrawText& text, const CanvasFit& fit) {
    if (text.text.empty() || text.color.a <= 0) return;
    // Rendered at the screen's pixel size so that text stays sharp at any window size.
    const int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * fit.scale)));
    const Cached* cached = TextTexture(text.text, size);
    if (!cached) return;
    SetClip(text.clip, fit);
    const SDL_Color colour = ToSdl(text.color);
    SDL_SetTextureColorMod(cached->texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(cached->texture, colour.a);
    const Vector2 p = fit.CanvasToScreen(text.position);
    const SDL_FRect target{std::round(p.x), std::round(p.y), static_cast<float>(cached->width),
                           static_cast<float>(cached->height)};
    SDL_RenderCopyF(&renderer, cached->texture, nullptr, &target);
}

void SdlRenderer::DrawPictureCommand(const DrawPicture& picture, const CanvasFit& fit) {
    const Texture& source = *picture.texture;
    if (source.Empty()) return;
    auto [it, inserted] = streamed.try_emplace(&source);
    Streamed& entry = it->second;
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
        inserted = true;
    }
    if (inserted || entry.version != picture.version) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(entry.cached.texture, nullptr, &pixels, &pitch) == 0) {
            SDL_ConvertPixels(source.Width(), source.Height(), SDL_PIXELFORMAT_RGBA32, source.Bytes().data(),
                              source.Width() * 4, SDL_PIXELFORMAT_XRGB8888, pixels, pitch);
            SDL_UnlockTexture(entry.cached.texture);
        }
        entry.version = picture.version;
        ++uploads;
    }
    entry.cached.used = true;
    // Only the part inside the clip is copied, with whole-pixel rectangles:
    // the software renderer's stretch is several times slower when the
    // target runs past the surface.
    const Rect target = fit.CanvasToScreen(picture.target);
    const Rect clip = fit.CanvasToScreen(picture.clip);
    const float left = std::max(target.x, clip.x);
    const float top = std::max(target.y, clip.y);
    const float right = std::min(target.x + target.width, clip.x + clip.width);
    const float bottom = std::min(target.y + target.height, clip.y + clip.height);
    if (right <= left || bottom <= top || target.width <= 0 || target.height <= 0) return;
    const SDL_Rect shown{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                         static_cast<int>(std::lround(right - left)), static_cast<int>(std::lround(bottom - top))};
    const float perPixelX = static_cast<float>(source.Width()) / target.width;
    const float perPixelY = static_cast<float>(source.Height()) / target.height;
    const SDL_Rect from{static_cast<int>(std::lround((left - target.x) * perPixelX)),
                        static_cast<int>(std::lround((top - target.y) * perPixelY)),
                        static_cast<int>(std::lround((right - left) * perPixelX)),
                        static_cast<int>(std::lround((bottom - top) * perPixelY))};
    SDL_RenderSetClipRect(&renderer, nullptr);
    SDL_RenderCopy(&renderer, entry.cached.texture, &from, &shown);
}

SDL_Texture* SdlRenderer::PictureTexture(const std::shared_ptr<const Texture>& texture) {
    auto it = pictures.find(texture.get());
    if (it != pictures.end() && it->second.first.expired()) {
        Destroy(it->second.second.texture);
        pictures.erase(it);
        it = pictures.end();
    }
    if (it == pictures.end()) {
        SDL_Texture* made = SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                              texture->Width(), texture->Height());
        if (made) {
            SDL_UpdateTexture(made, nullptr, texture->Bytes().data(), texture->Width() * 4);
            SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        }
        it = pictures.emplace(texture.get(), std::make_pair(std::weak_ptr<const Texture>(texture),
                                                            Cached{made, texture->Width(), texture->Height(), false}))
                 .first;
    }
    it->second.second.used = true;
    return it->second.second.texture;
}

const SdlRenderer::Cached* SdlRenderer::TextTexture(const std::string& text, int size) {
    auto [it, inserted] = texts.try_emplace({text, size});
    Cached& cached = it->second;
    if (inserted) {
        TTF_Font* face = font.Face(size);
        SDL_Surface* surface = face ? TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
        if (surface) {
            cached.texture = SDL_CreateTextureFromSurface(&renderer, surface);
            cached.width = surface->w;
            cached.height = surface->h;
            SDL_FreeSurface(surface);
            if (cached.texture) SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        }
    }
    cached.used = true;
    return cached.texture ? &cached : nullptr;
}

void SdlRenderer::ReleaseUnused() {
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
        if (!it->second.used) {
            Destroy(it->second.texture);
            it = texts.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
    for (auto it = pictures.begin(); it != pictures.end();) {
        if (!it->second.second.used) {
            Destroy(it->second.second.texture);
            it = pictures.erase(it);
        } else {
            it->second.second.used = false;
            ++it;
        }
    }
}

}  // namespace engine
