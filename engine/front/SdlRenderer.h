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

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/front/SurfaceCompositor.h"
#include "engine/text/TtfFont.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectLayout.h"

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
    std::uint64_t PictureUploads() const { return uploads; }

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool used = false;
    };
    struct Picture {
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
    int outputWidth = 0;
    int outputHeight = 0;
    // Keyed by the texture's address; the weak pointer tells when it is gone
    // and the address may be reused.
    std::map<const Texture*, Picture> pictures;
    std::map<std::pair<std::string, int>, CachedText> texts;
    // Pictures that change in place, re-uploaded only when their version moves.
    struct Streamed {
        Cached cached;
        std::uint64_t version = 0;
    };
    std::map<const Texture*, Streamed> streamed;
    std::uint64_t uploads = 0;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

}  // namespace engine
