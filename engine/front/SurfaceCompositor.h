#pragma once
// Copies RGBA pictures into an XRGB8888 surface with the software renderer's
// own arithmetic: nearest sampling from the source rectangle, the tint, the
// alpha and the blend, rounded as it rounds them, so a frame comes out byte
// for byte as the renderer would draw it. The renderer runs that arithmetic
// in generic per-pixel code whenever a copy is tinted, faded or stretched;
// these loops give the same bytes several times faster.
//
// Only copies that need no clipping are taken (inside the surface and the
// clip); anything else is left to the renderer. Whoever writes here flushes
// the renderer's queued commands first.
//
// Opaque fills and the clear land on the renderer's pixels too, written with
// plain stores: the renderer streams them past the cache, so that whatever
// blends over them next reads them back from memory.

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/image/Texture.h"

namespace engine {

class SurfaceCompositor {
public:
    // The surface is not owned and outlives this object.
    explicit SurfaceCompositor(SDL_Surface& target);

    // Whether the surface has the layout these loops write.
    static bool Supports(const SDL_Surface& surface);

    // The columns [begin, end) of a texture row outside which every pixel is
    // clear; found once per picture, they let a copy skip what cannot show.
    struct VisibleRun {
        int begin = 0;
        int end = 0;
    };
    static std::vector<VisibleRun> VisibleRuns(const Texture& texture);

    // Draws `from` (texture pixels) into `to` (surface pixels) in `colour`,
    // blended; false, with nothing drawn, when the copy would need clipping
    // against `clip` or the surface, or is one the renderer draws as fast.
    // `runs`: the texture's VisibleRuns, or none to blend every pixel.
    bool Copy(const Texture& source, const SDL_Rect& from, const SDL_Rect& to, SDL_Color colour, const SDL_Rect& clip,
              std::span<const VisibleRun> runs = {});

    // Copies an opaque picture in an opaque tint over what is under it, as
    // the renderer copies one with no blending: nearest sampling, each
    // channel × tint / 255 rounded down. False, with nothing drawn, when the
    // copy would need clipping, as for Copy.
    bool CopyOpaque(const Texture& source, const SDL_Rect& from, const SDL_Rect& to, SDL_Color tint,
                    const SDL_Rect& clip);

    // Fills `area` (window pixels, as handed to the renderer's fill) inside
    // `clip` with a colour, on the pixels the renderer's fill takes: the
    // corner and the size truncated, the size at least one pixel. An opaque
    // colour replaces what is there; any other blends over it as the
    // renderer's blended fill does (the arithmetic of Copy). False, with
    // nothing drawn, for coordinates past what a pixel index holds.
    bool Fill(const SDL_FRect& area, SDL_Color colour, const SDL_Rect& clip);
    // The whole surface in an opaque colour, as the renderer's clear (which
    // ignores the clip).
    void Clear(SDL_Color colour);

    // Draws an opaque picture in an opaque tint on the convex fan of
    // vertices (window pixels and texture coordinates), triangle by triangle
    // as the renderer rasterises them (whole-pixel corners, pixel centres,
    // the top-left rule), clipped to `clip`. False, with nothing drawn, for
    // a fan of which the renderer would take two triangles for a rectangle
    // and copy them instead.
    bool FillOpaque(const Texture& source, SDL_Color tint, std::span<const SDL_Vertex> fan, const SDL_Rect& clip);
    // The same fan of any picture, blended in `colour` as the renderer
    // blends textured triangles (the arithmetic of Copy); false, with
    // nothing drawn, where FillOpaque is.
    bool BlendFan(const Texture& source, SDL_Color colour, std::span<const SDL_Vertex> fan, const SDL_Rect& clip);

private:
    void FillRect(const SDL_Rect& rect, SDL_Color colour);
    bool Fits(const Texture& source, const SDL_Rect& from, const SDL_Rect& to, const SDL_Rect& clip) const;
    std::uint32_t* TargetRow(int y) const;

    SDL_Surface& target;
};

}  // namespace engine
