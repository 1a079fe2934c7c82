#pragma once
// What clearing a portrait frame costs with no engine at all, registered next
// to the software drawing figures so that each is read against them in the
// same run:
//   Anchor/SdlClear/1080x1920   SDL's own fill of a whole 32-bit surface
//   Anchor/Memset/1080x1920     the same bytes written by memset

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstring>

namespace bench {

// Clears a portrait 32-bit surface once an iteration with `clear(surface, n)`.
template <class Clear>
void ClearAnchor(benchmark::State& state, Clear clear) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        state.SkipWithError("no surface");
        return;
    }
    Uint32 frame = 0;
    for (auto _ : state) {
        clear(*surface, ++frame);
        benchmark::DoNotOptimize(surface->pixels);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(surface);
}

inline void SdlClearAnchor(benchmark::State& state) {
    ClearAnchor(state, [](SDL_Surface& surface, Uint32 frame) { SDL_FillRect(&surface, nullptr, frame); });
}

inline void MemsetAnchor(benchmark::State& state) {
    ClearAnchor(state, [](SDL_Surface& surface, Uint32 frame) {
        std::memset(surface.pixels, static_cast<int>(frame & 0xFF),
                    static_cast<std::size_t>(surface.pitch) * surface.h);
    });
}

}  // namespace bench

BENCHMARK(bench::SdlClearAnchor)->Name("Anchor/SdlClear/1080x1920")->Unit(benchmark::kMillisecond);
BENCHMARK(bench::MemsetAnchor)->Name("Anchor/Memset/1080x1920")->Unit(benchmark::kMillisecond);
