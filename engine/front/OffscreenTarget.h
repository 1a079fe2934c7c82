#pragma once
// A software render target in memory: frames drawn into it can be read back
// as a texture and saved, with no display and no video driver. The XRGB8888
// surface gives the same bytes as the software renderer on a window.

#include <memory>

#include "engine/image/Texture.h"

// SDL stays behind the front end's implementation files: its types are only
// named here.
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class OffscreenTarget {
public:
    // None (with the reason logged) when SDL cannot make the surface.
    static std::unique_ptr<OffscreenTarget> Create(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    SDL_Renderer& Renderer() { return *renderer; }
    SDL_Surface& Surface() { return *surface; }
    int Width() const;
    int Height() const;
    // The last frame, opaque.
    Texture ReadPixels() const;

private:
    OffscreenTarget(SDL_Surface* surface, SDL_Renderer* renderer);

    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

}  // namespace engine
