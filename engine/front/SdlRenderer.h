#pragma once
// Draws a DrawList with an SDL renderer, letter-boxing the portrait canvas in
// the render target. Owns the SDL textures it makes for pictures and text:
// those not used in a frame are released after it.
//
// The software renderer blends pixel by pixel in generic code, so the draws
// are shaped to reach its plain copies: nothing under a later command that
// covers the whole output is drawn, opaque pictures are kept in the target's
// own layout and copied without blending, and an opaque picture drawn in a
// tint gets a tinted copy of its own (the same bytes the tinted blend gives).
// On a software target, the copies the renderer would blend in generic code
// go through SurfaceCompositor instead.

#include <cstdint>
#include <memory>

#include "engine/text/TtfFont.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectLayout.h"

// SDL stays behind the front end's implementation files: its types are only
// named here.
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class SdlRenderer {
public:
    // Neither the renderer nor the font is owned; both outlive this object.
    // With the surface a software renderer draws into, tinted, faded and
    // stretched copies are written straight into it (SurfaceCompositor).
    SdlRenderer(SDL_Renderer& renderer, const TtfFont& font, SDL_Surface* softwareTarget = nullptr);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears to the letter-box colour and draws the list over the canvas.
    void Draw(const DrawList& list, const CanvasFit& fit);
    // How many times a changing picture has been sent to the renderer.
    std::uint64_t PictureUploads() const;

private:
    // Its caches hold SDL's own types, so it lives in the implementation file.
    class Impl;
    std::unique_ptr<Impl> impl;
};
}  // namespace engine
