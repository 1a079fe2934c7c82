#pragma once
// Draws a DrawList with an SDL renderer, letter-boxing the portrait canvas in
// the render target. Owns the SDL textures it makes for pictures and text:
// those not used in a frame are released after it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/text/TtfFont.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectLayout.h"

// SDL stays behind the front end's implementation files: its types are only
// named here.
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlRenderer {
public:
    // Neither the renderer nor the font is owned; both outlive this object.
    SdlRenderer(SDL_Renderer& renderer, const TtfFont& font);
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

    void DrawPolygonCommand(const DrawPolygon& polygon, const CanvasFit& fit);
    void DrawTextCommand(const DrawText& text, const CanvasFit& fit);
    void DrawPictureCommand(const DrawPicture& picture, const CanvasFit& fit);
    void SetClip(const Rect& clip, const CanvasFit& fit);
    SDL_Texture* PictureTexture(const std::shared_ptr<const Texture>& texture);
    const Cached* TextTexture(const std::string& text, int size);
    void ReleaseUnused();

    SDL_Renderer& renderer;
    const TtfFont& font;
    // Keyed by the texture's address; the weak pointer tells when it is gone
    // and the address may be reused.
    std::map<const Texture*, std::pair<std::weak_ptr<const Texture>, Cached>> pictures;
    std::map<std::pair<std::string, int>, Cached> texts;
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
