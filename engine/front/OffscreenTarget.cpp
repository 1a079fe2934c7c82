/*
 * Pairs an SDL surface in memory with a software renderer that draws into it, and owns both.
 * Create either returns a complete pair or cleans up and returns null, so the other methods need
 * no null checks.
 */
#include "engine/front/OffscreenTarget.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!surface) {
        Log::Error(std::string("Cannot make an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(std::string("Cannot make the software renderer: ") + SDL_GetError());
        // No object owns the surface yet, so it is freed by hand.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<OffscreenTarget>(new OffscreenTarget(surface, renderer));
}

OffscreenTarget::OffscreenTarget(SDL_Surface* s, SDL_Renderer* r) : surface(s), renderer(r) {}

int OffscreenTarget::Width() const { return surface->w; }

int OffscreenTarget::Height() const { return surface->h; }

OffscreenTarget::~OffscreenTarget() {
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

Texture OffscreenTarget::ReadPixels() const {
    Texture texture(surface->w, surface->h);
    SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_RGBA32, texture.MutableBytes().data(), surface->w * 4);
    // The surface's fourth byte is padding, not alpha, so every alpha byte is set to 255.
    for (std::size_t i = 3; i < texture.MutableBytes().size(); i += 4) texture.MutableBytes()[i] = 255;
    return texture;
}

}  // namespace engine
