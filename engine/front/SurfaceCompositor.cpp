#include "engine/front/SurfaceCompositor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <tuple>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace engine {
namespace {

// x / 255 rounded down for any product of two bytes, without dividing.
constexpr std::uint32_t Div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// One source pixel (R, G, B, A bytes, little-endian) over one target pixel
// in a tint, as the renderer blends: every product rounded down, the colour
// premultiplied by the alpha, the target kept by what the alpha leaves. With
// no branch, so that rows of pixels are blended several at once.
inline std::uint32_t Blend(std::uint32_t source, std::uint32_t target, SDL_Color tint) {
    const std::uint32_t alpha = Div255((source >> 24) * tint.a);
    const std::uint32_t under = 255 - alpha;
    const std::uint32_t r = Div255(Div255((source & 0xFF) * tint.r) * alpha) + Div255(((target >> 16) & 0xFF) * under);
    const std::uint32_t g = Div255(Div255(((source >> 8) & 0xFF) * tint.g) * alpha) + Div255(((target >> 8) & 0xFF) * under);
    const std::uint32_t b = Div255(Div255(((source >> 16) & 0xFF) * tint.b) * alpha) + Div255((target & 0xFF) * under);
    return (r << 16) | (g << 8) | b;
}

inline std::uint32_t Load(const std::uint8_t* bytes) {
    std::uint32_t value;
    std::memcpy(&value, bytes, 4);
    return value;
}

#if defined(__SSE2__)
// The same blend for four pixels at once, in 16-bit lanes: every product of
// two bytes fits, and so does the rounding-down division by 255.
inline __m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels (R, G, B, A lanes) over two target pixels (B, G, R, X lanes).
inline __m128i BlendTwo(__m128i source, __m128i target, __m128i tint) {
    // Source lanes into the target's order; the alpha lane stays last.
    source = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
    // Tinted colour and faded alpha in one product: the tint's last lane is its alpha.
    source = Div255(_mm_mullo_epi16(source, tint));
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i under = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(Div255(_mm_mullo_epi16(source, alpha)), Div255(_mm_mullo_epi16(target, under)));
}

// Four pixels; the target's unused byte comes out 0, as the renderer writes it.
inline __m128i BlendFour(__m128i source, __m128i target, __m128i tint) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = BlendTwo(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(target, zero), tint);
    const __m128i high = BlendTwo(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(target, zero), tint);
    return _mm_and_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(0x00FFFFFF));
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define MARKERPLAY_AVX2_BLEND 1
// BlendFour's arithmetic for eight pixels, where the CPU has AVX2: every
// step works within 128-bit halves, so the lanes line up as they do there.
__attribute__((target("avx2"))) __m256i Div255Wide(__m256i x) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

__attribute__((target("avx2"))) __m256i BlendTwoWide(__m256i source, __m256i target, __m256i tint) {
    source = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(source, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
    source = Div255Wide(_mm256_mullo_epi16(source, tint));
    const __m256i alpha =
        _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(source, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m256i under = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    return _mm256_add_epi16(Div255Wide(_mm256_mullo_epi16(source, alpha)),
                            Div255Wide(_mm256_mullo_epi16(target, under)));
}

// Blends the first count / 8 × 8 pixels; returns how many that was.
__attribute__((target("avx2"))) int BlendEights(std::uint32_t* out, int count, SDL_Color colour,
                                                const std::uint8_t* source) {
    const __m256i tint =
        _mm256_setr_epi16(colour.b, colour.g, colour.r, colour.a, colour.b, colour.g, colour.r, colour.a, colour.b,
                          colour.g, colour.r, colour.a, colour.b, colour.g, colour.r, colour.a);
    const __m256i zero = _mm256_setzero_si256();
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m256i eight =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + static_cast<std::size_t>(x) * 4));
        auto* place = reinterpret_cast<__m256i*>(out + x);
        const __m256i under = _mm256_loadu_si256(place);
        const __m256i low = BlendTwoWide(_mm256_unpacklo_epi8(eight, zero), _mm256_unpacklo_epi8(under, zero), tint);
        const __m256i high = BlendTwoWide(_mm256_unpackhi_epi8(eight, zero), _mm256_unpackhi_epi8(under, zero), tint);
        _mm256_storeu_si256(place, _mm256_and_si256(_mm256_packus_epi16(low, high), _mm256_set1_epi32(0x00FFFFFF)));
    }
    return x;
}

// FadeRow's first count / 8 × 8 pixels; returns how many that was.
__attribute__((target("avx2"))) int FadeEights(std::uint32_t* out, int count, __m128i over, int under) {
    const __m256i term = _mm256_broadcastsi128_si256(over);
    const __m256i keep = _mm256_set1_epi16(static_cast<short>(under));
    const __m256i zero = _mm256_setzero_si256();
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        auto* place = reinterpret_cast<__m256i*>(out + x);
        const __m256i target = _mm256_loadu_si256(place);
        const __m256i low =
            _mm256_add_epi16(Div255Wide(_mm256_mullo_epi16(_mm256_unpacklo_epi8(target, zero), keep)), term);
        const __m256i high =
            _mm256_add_epi16(Div255Wide(_mm256_mullo_epi16(_mm256_unpackhi_epi8(target, zero), keep)), term);
        _mm256_storeu_si256(place, _mm256_and_si256(_mm256_packus_epi16(low, high), _mm256_set1_epi32(0x00FFFFFF)));
    }
    return x;
}

const bool HasAvx2 = __builtin_cpu_supports("avx2");
#endif

// A row of target pixels under one colour in its alpha, as Blend gives for
// an opaque source pixel of that colour faded by it: the colour's share is
// the same for every pixel, so only the target's is worked out per pixel.
void FadeRow(std::uint32_t* out, int count, SDL_Color colour) {
    const std::uint32_t r = Div255(std::uint32_t{colour.r} * colour.a);
    const std::uint32_t g = Div255(std::uint32_t{colour.g} * colour.a);
    const std::uint32_t b = Div255(std::uint32_t{colour.b} * colour.a);
    const std::uint32_t under = 255U - colour.a;
    int x = 0;
#if defined(__SSE2__)
    // The colour's share in the target's lane order (B, G, R, X), for two pixels.
    const __m128i over = _mm_setr_epi16(static_cast<short>(b), static_cast<short>(g), static_cast<short>(r), 0,
                                        static_cast<short>(b), static_cast<short>(g), static_cast<short>(r), 0);
#if defined(MARKERPLAY_AVX2_BLEND)
    if (HasAvx2) x = FadeEights(out, count, over, static_cast<int>(under));
#endif
    const __m128i keep = _mm_set1_epi16(static_cast<short>(under));
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= count; x += 4) {
        auto* place = reinterpret_cast<__m128i*>(out + x);
        const __m128i target = _mm_loadu_si128(place);
        const __m128i low = _mm_add_epi16(Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(target, zero), keep)), over);
        const __m128i high = _mm_add_epi16(Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(target, zero), keep)), over);
        _mm_storeu_si128(place, _mm_and_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(0x00FFFFFF)));
    }
#endif
    for (; x < count; ++x) {
        const std::uint32_t t = out[x];
        out[x] = ((r + Div255(((t >> 16) & 0xFF) * under)) << 16) | ((g + Div255(((t >> 8) & 0xFF) * under)) << 8) |
                 (b + Div255((t & 0xFF) * under));
    }
}

// The same for source pixels in a row of their own, read four at a time
// (eight where the CPU allows).
void BlendContiguousRow(std::uint32_t* out, int count, SDL_Color colour, const std::uint8_t* source) {
    int x = 0;
#if defined(MARKERPLAY_AVX2_BLEND)
    if (HasAvx2) x = BlendEights(out, count, colour, source);
#endif
#if defined(__SSE2__)
    const __m128i tint = _mm_setr_epi16(colour.b, colour.g, colour.r, colour.a, colour.b, colour.g, colour.r, colour.a);
    for (; x + 4 <= count; x += 4) {
        const __m128i four =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + static_cast<std::size_t>(x) * 4));
        __m128i* place = reinterpret_cast<__m128i*>(out + x);
        _mm_storeu_si128(place, BlendFour(four, _mm_loadu_si128(place), tint));
    }
#endif
    for (; x < count; ++x) out[x] = Blend(Load(source + static_cast<std::size_t>(x) * 4), out[x], colour);
}

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// AB × AC.
std::int64_t Cross(SDL_Point a, SDL_Point b, SDL_Point c) {
    return std::int64_t{b.x - a.x} * (c.y - a.y) - std::int64_t{b.y - a.y} * (c.x - a.x);
}

// Whether edge a→b is a top or a left edge, which own the pixels centred on them.
bool TopLeft(SDL_Point a, SDL_Point b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// A quotient of a linear numerator by a positive divisor, stepped without dividing.
class SteppedQuotient {
public:
    SteppedQuotient(std::int64_t numerator, std::int64_t step, std::int64_t divisor) : divisor(divisor) {
        Split(numerator, quotient, remainder);
        Split(step, stepQuotient, stepRemainder);
    }
    int Value() const { return static_cast<int>(quotient); }
    void Step() {
        remainder += stepRemainder;
        const bool carry = remainder >= divisor;
        quotient += stepQuotient + carry;
        remainder -= carry ? divisor : 0;
    }

private:
    void Split(std::int64_t value, std::int64_t& q, std::int64_t& r) const {
        q = value / divisor;
        r = value % divisor;
        if (r < 0) {
            r += divisor;
            --q;
        }
    }
    std::int64_t divisor;
    std::int64_t quotient = 0;
    std::int64_t remainder = 0;
    std::int64_t stepQuotient = 0;
    std::int64_t stepRemainder = 0;
};

// The byte offset in a source row of each target column's sample, nearest
// from the centre of each target pixel in 16.16 steps.
void SampleColumns(const SDL_Rect& from, const SDL_Rect& to, std::vector<int>& columns) {
    const int stepX = (from.w << 16) / to.w;
    columns.resize(static_cast<std::size_t>(to.w));
    std::uint32_t positionX = static_cast<std::uint32_t>(stepX / 2);
    for (int x = 0; x < to.w; ++x) {
        columns[static_cast<std::size_t>(x)] = (from.x + static_cast<int>(positionX >> 16)) * 4;
        positionX += static_cast<std::uint32_t>(stepX);
    }
}

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    return {left, top, std::min(a.x + a.w, b.x + b.w) - left, std::min(a.y + a.h, b.y + b.h) - top};
}

}  // namespace

SurfaceCompositor::SurfaceCompositor(SDL_Surface& t) : target(t) {}

bool SurfaceCompositor::Supports(const SDL_Surface& surface) {
    return surface.format->format == SDL_PIXELFORMAT_XRGB8888 && !SDL_MUSTLOCK(&surface);
}

std::vector<SurfaceCompositor::VisibleRun> SurfaceCompositor::VisibleRuns(const Texture& texture) {
    std::vector<VisibleRun> runs(static_cast<std::size_t>(texture.Height()));
    const std::uint8_t* bytes = texture.Bytes().data();
    for (int y = 0; y < texture.Height(); ++y) {
        const std::uint8_t* row = bytes + static_cast<std::size_t>(y) * texture.Width() * 4;
        int begin = 0;
        while (begin < texture.Width() && row[begin * 4 + 3] == 0) ++begin;
        int end = texture.Width();
        while (end > begin && row[(end - 1) * 4 + 3] == 0) --end;
        runs[static_cast<std::size_t>(y)] = {begin, end};
    }
    return runs;
}

bool SurfaceCompositor::Copy(const Texture& source, const SDL_Rect& from, const SDL_Rect& to, SDL_Color colour,
                             const SDL_Rect& clip, std::span<const VisibleRun> runs) {
    if (!runs.empty() && runs.size() != static_cast<std::size_t>(source.Height())) return false;
    if (!Fits(source, from, to, clip)) return false;
    const bool scaled = from.w != to.w || from.h != to.h;
    const bool plain = colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255;
    // A plain blend of a picture at its own size has a fast path of the
    // renderer's own, with rounding of its own.
    if (!scaled && plain) return false;

    const std::uint8_t* pixels = source.Bytes().data();
    const std::size_t sourcePitch = static_cast<std::size_t>(source.Width()) * 4;
    // Nearest sampling from the centre of each target pixel, in 16.16 steps.
    const int stepY = scaled ? (from.h << 16) / to.h : 1 << 16;
    std::uint32_t positionY = scaled ? static_cast<std::uint32_t>(stepY / 2) : 0;
    thread_local std::vector<int> columns;
    thread_local std::vector<std::uint32_t> texels;
    if (scaled) SampleColumns(from, to, columns);
    for (int y = 0; y < to.h; ++y) {
        const int sourceY = from.y + static_cast<int>(positionY >> 16);
        const std::uint8_t* row = pixels + static_cast<std::size_t>(sourceY) * sourcePitch;
        positionY += static_cast<std::uint32_t>(stepY);
        std::uint32_t* out = TargetRow(to.y + y) + to.x;
        // A clear source pixel leaves its target pixel as it was, so only
        // the target columns that sample the row's visible run are blended.
        const VisibleRun run = runs.empty() ? VisibleRun{0, source.Width()} : runs[static_cast<std::size_t>(sourceY)];
        if (scaled) {
            const auto first = std::lower_bound(columns.begin(), columns.end(), run.begin * 4) - columns.begin();
            const auto end = std::lower_bound(columns.begin(), columns.end(), run.end * 4) - columns.begin();
            // Gathered first, so that the blend takes them several at a time.
            texels.resize(static_cast<std::size_t>(end - first));
            for (std::size_t x = 0; x < texels.size(); ++x)
                texels[x] = Load(row + columns[static_cast<std::size_t>(first) + x]);
            BlendContiguousRow(out + first, static_cast<int>(end - first), colour,
                               reinterpret_cast<const std::uint8_t*>(texels.data()));
        } else {
            const int first = std::max(0, run.begin - from.x);
            const int end = std::min(to.w, run.end - from.x);
            BlendContiguousRow(out + first, end - first, colour, row + static_cast<std::size_t>(from.x + first) * 4);
        }
    }
    return true;
}

bool SurfaceCompositor::Fits(const Texture& source, const SDL_Rect& from, const SDL_Rect& to,
                             const SDL_Rect& clip) const {
    if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return false;
    return Inside(from, {0, 0, source.Width(), source.Height()}) && Inside(to, clip) &&
           Inside(to, {0, 0, target.w, target.h});
}

std::uint32_t* SurfaceCompositor::TargetRow(int y) const {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * target.pitch);
}

bool SurfaceCompositor::CopyOpaque(const Texture& source, const SDL_Rect& from, const SDL_Rect& to, SDL_Color tint,
                                   const SDL_Rect& clip) {
    if (!Fits(source, from, to, clip)) return false;
    const std::uint8_t* pixels = source.Bytes().data();
    const std::size_t sourcePitch = static_cast<std::size_t>(source.Width()) * 4;
    const int stepY = (from.h << 16) / to.h;
    std::uint32_t positionY = static_cast<std::uint32_t>(stepY / 2);
    thread_local std::vector<int> columns;
    SampleColumns(from, to, columns);
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    int lastSourceY = -1;
    for (int y = 0; y < to.h; ++y) {
        const int sourceY = from.y + static_cast<int>(positionY >> 16);
        positionY += static_cast<std::uint32_t>(stepY);
        std::uint32_t* out = TargetRow(to.y + y) + to.x;
        // A picture stretched taller repeats rows: each is sampled once.
        if (sourceY == lastSourceY) {
            std::memcpy(out, TargetRow(to.y + y - 1) + to.x, static_cast<std::size_t>(to.w) * 4);
            continue;
        }
        lastSourceY = sourceY;
        const std::uint8_t* row = pixels + static_cast<std::size_t>(sourceY) * sourcePitch;
        if (white) {
            for (int x = 0; x < to.w; ++x) {
                const std::uint32_t texel = Load(row + columns[static_cast<std::size_t>(x)]);
                out[x] = 0xFF000000U | ((texel & 0xFF) << 16) | (texel & 0xFF00) | ((texel >> 16) & 0xFF);
            }
            continue;
        }
        for (int x = 0; x < to.w; ++x) {
            const std::uint8_t* texel = row + columns[static_cast<std::size_t>(x)];
            out[x] = 0xFF000000U | (Div255(texel[0] * std::uint32_t{tint.r}) << 16) |
                     (Div255(texel[1] * std::uint32_t{tint.g}) << 8) | Div255(texel[2] * std::uint32_t{tint.b});
        }
    }
    return true;
}

bool SurfaceCompositor::Fill(const SDL_FRect& area, SDL_Color colour, const SDL_Rect& clip) {
    // Past this, truncating to an int is undefined; the renderer copes.
    constexpr float Reach = 1 << 30;
    for (const float value : {area.x, area.y, area.w, area.h}) {
        if (!(value > -Reach && value < Reach)) return false;
    }
    const SDL_Rect rect{static_cast<int>(area.x), static_cast<int>(area.y), std::max(static_cast<int>(area.w), 1),
                        std::max(static_cast<int>(area.h), 1)};
    const SDL_Rect inside = Intersection(Intersection(rect, clip), {0, 0, target.w, target.h});
    if (colour.a == 255) {
        FillRect(inside, colour);
        return true;
    }
    for (int y = inside.y; y < inside.y + inside.h && inside.w > 0; ++y)
        FadeRow(TargetRow(y) + inside.x, inside.w, colour);
    return true;
}

void SurfaceCompositor::Clear(SDL_Color colour) { FillRect({0, 0, target.w, target.h}, colour); }

void SurfaceCompositor::FillRect(const SDL_Rect& rect, SDL_Color colour) {
    if (rect.w <= 0 || rect.h <= 0) return;
    // The target's unused byte is 0, as the renderer writes it.
    const std::uint32_t pixel = (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) | colour.b;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        std::uint32_t* out = TargetRow(y) + rect.x;
        if (pixel == 0) {
            std::memset(out, 0, static_cast<std::size_t>(rect.w) * 4);
        } else {
            std::fill_n(out, rect.w, pixel);
        }
    }
}

}  // namespace engine

namespace engine {
namespace {

struct Corner {
    SDL_Point source;
    SDL_Point target;  // in half pixels
};

// Whether the renderer, walking a fan's triangles (0, i, i + 1) two at a
// time, takes triangle i with the one before it for an upright rectangle
// and copies that instead of rasterising them. Its own test, on the window
// positions exactly as handed to it (the fan's vertices share one colour).
bool PairMakesRectangle(std::span<const SDL_Vertex> fan, int i) {
    const auto x = [&](int v) { return fan[static_cast<std::size_t>(v)].position.x; };
    const auto y = [&](int v) { return fan[static_cast<std::size_t>(v)].position.y; };
    const int k0 = 0;
    const int k1 = i;
    const int k2 = i + 1;
    int topLeft = k2;
    if (x(k0) <= x(k1) && y(k0) <= y(k1)) {
        if (x(k0) <= x(k2) && y(k0) <= y(k2)) topLeft = k0;
    } else if (x(k1) <= x(k2) && y(k1) <= y(k2)) {
        topLeft = k1;
    }
    int bottomRight = k2;
    if (x(k0) >= x(k1) && y(k0) >= y(k1)) {
        if (x(k0) >= x(k2) && y(k0) >= y(k2)) bottomRight = k0;
    } else if (x(k1) >= x(k2) && y(k1) >= y(k2)) {
        bottomRight = k1;
    }
    // The first corner of a triangle that is neither of those, else its last.
    const auto third = [&](std::initializer_list<int> triangle) {
        for (const int v : triangle) {
            if (v != topLeft && v != bottomRight) return v;
        }
        return *(triangle.end() - 1);
    };
    const auto rightAngled = [&](int v) {
        return (x(topLeft) == x(v) && y(bottomRight) == y(v)) || (y(topLeft) == y(v) && x(bottomRight) == x(v));
    };
    return rightAngled(third({k0, k1, k2})) && rightAngled(third({0, i - 1, i}));
}

// One triangle of source texels as the renderer rasterises it; `paint(out,
// count, texelX, texelY)` writes each run of pixels inside it, stepping the
// texel coordinates once a pixel.
template <class Paint>
void RasteriseTriangle(SDL_Surface& target, Corner c0, Corner c1, Corner c2, const SDL_Rect& clip, Paint& paint) {
    const SDL_Point d0 = c0.target;
    const SDL_Point d1 = c1.target;
    const SDL_Point d2 = c2.target;
    std::int64_t area = Cross(d0, d1, d2);
    if (area == 0) return;
    // Texture coordinates reach the last texel included, never one past it.
    const int maxX = std::max({c0.source.x, c1.source.x, c2.source.x});
    const int minX = std::min({c0.source.x, c1.source.x, c2.source.x});
    const int maxY = std::max({c0.source.y, c1.source.y, c2.source.y});
    const int minY = std::min({c0.source.y, c1.source.y, c2.source.y});
    for (Corner* c : {&c0, &c1, &c2}) {
        if (maxX > minX && c->source.x == maxX) --c->source.x;
        if (maxY > minY && c->source.y == maxY) --c->source.y;
    }
    const SDL_Point s0 = c0.source;
    const SDL_Point s1 = c1.source;
    const SDL_Point s2 = c2.source;

    const int left = std::min({d0.x, d1.x, d2.x});
    const int top = std::min({d0.y, d1.y, d2.y});
    const SDL_Rect box{left >> 1, top >> 1, (std::max({d0.x, d1.x, d2.x}) - left) >> 1,
                       (std::max({d0.y, d1.y, d2.y}) - top) >> 1};
    const SDL_Rect rect = Intersection(box, clip);
    if (rect.w <= 0 || rect.h <= 0) return;

    const bool clockwise = area > 0;
    const std::int64_t sign = clockwise ? 1 : -1;
    area *= sign;
    // Edge functions at the centre of the first pixel, and their steps.
    const SDL_Point first{rect.x * 2 + 1, rect.y * 2 + 1};
    std::int64_t row0 = sign * Cross(d1, d2, first);
    std::int64_t row1 = sign * Cross(d2, d0, first);
    std::int64_t row2 = sign * Cross(d0, d1, first);
    const std::int64_t across0 = sign * (d1.y - d2.y) * 2;
    const std::int64_t across1 = sign * (d2.y - d0.y) * 2;
    const std::int64_t across2 = sign * (d0.y - d1.y) * 2;
    const std::int64_t down0 = sign * (d2.x - d1.x) * 2;
    const std::int64_t down1 = sign * (d0.x - d2.x) * 2;
    const std::int64_t down2 = sign * (d1.x - d0.x) * 2;
    const std::int64_t bias0 = TopLeft(d1, d2, clockwise) ? 0 : -1;
    const std::int64_t bias1 = TopLeft(d2, d0, clockwise) ? 0 : -1;
    const std::int64_t bias2 = TopLeft(d0, d1, clockwise) ? 0 : -1;

    // The texel of a pixel is its weighted corner texels over the area.
    const std::int64_t s20x = s0.x - s2.x;
    const std::int64_t s21x = s1.x - s2.x;
    const std::int64_t s20y = s0.y - s2.y;
    const std::int64_t s21y = s1.y - s2.y;
    auto* rows = static_cast<std::uint8_t*>(target.pixels);
    const std::int64_t stepX = across0 * s20x + across1 * s21x;
    const std::int64_t stepY = across0 * s20y + across1 * s21y;
    for (int y = 0; y < rect.h; ++y) {
        // The pixels of the row inside all three edges: one run, the triangle being convex.
        int from = 0;
        int to = rect.w;
        for (const auto& [w, across, bias] : {std::tuple{row0, across0, bias0}, std::tuple{row1, across1, bias1},
                                             std::tuple{row2, across2, bias2}}) {
            const std::int64_t start = w + bias;  // inside while start + x × across ≥ 0
            if (across > 0) {
                from = static_cast<int>(std::max<std::int64_t>(from, start >= 0 ? 0 : (-start + across - 1) / across));
            } else if (across < 0) {
                if (start < 0) to = 0;
                else to = static_cast<int>(std::min<std::int64_t>(to, start / -across + 1));
            } else if (start < 0) {
                to = 0;
            }
        }
        if (from < to) {
            const std::int64_t w0 = row0 + across0 * from;
            const std::int64_t w1 = row1 + across1 * from;
            SteppedQuotient texelX(w0 * s20x + w1 * s21x + s2.x * area, stepX, area);
            SteppedQuotient texelY(w0 * s20y + w1 * s21y + s2.y * area, stepY, area);
            auto* out = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(rect.y + y) * target.pitch) + rect.x;
            paint(out + from, to - from, texelX, texelY);
        }
        row0 += down0;
        row1 += down1;
        row2 += down2;
    }
}

// The fan triangle by triangle, or false with nothing drawn where the
// renderer would not rasterise it all (see PairMakesRectangle).
template <class Paint>
bool DrawFan(SDL_Surface& target, const Texture& source, std::span<const SDL_Vertex> fan, const SDL_Rect& clip,
             Paint paint) {
    if (fan.size() < 3 || source.Empty()) return false;
    // Where the renderer puts a vertex: whole pixels, truncated, then in half
    // pixels; texture coordinates in whole texels, truncated.
    std::vector<Corner> corners;
    for (const SDL_Vertex& vertex : fan) {
        if (vertex.tex_coord.x < 0 || vertex.tex_coord.x > 1 || vertex.tex_coord.y < 0 || vertex.tex_coord.y > 1)
            return false;
        const SDL_Point at{static_cast<int>(vertex.position.x), static_cast<int>(vertex.position.y)};
        corners.push_back({{static_cast<int>(vertex.tex_coord.x * static_cast<float>(source.Width())),
                            static_cast<int>(vertex.tex_coord.y * static_cast<float>(source.Height()))},
                           {at.x * 2, at.y * 2}});
    }
    for (int i = 2; i + 1 < static_cast<int>(fan.size()); ++i) {
        if (PairMakesRectangle(fan, i)) return false;
    }
    const SDL_Rect bounds = Intersection(clip, {0, 0, target.w, target.h});
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        RasteriseTriangle(target, corners[0], corners[i], corners[i + 1], bounds, paint);
    }
    return true;
}

}  // namespace

bool SurfaceCompositor::FillOpaque(const Texture& source, SDL_Color tint, std::span<const SDL_Vertex> fan,
                                   const SDL_Rect& clip) {
    if (tint.a != 255) return false;
    const std::uint8_t* pixels = source.Bytes().data();
    const auto width = static_cast<std::size_t>(source.Width());
    return DrawFan(target, source, fan, clip,
                   [&](std::uint32_t* out, int count, SteppedQuotient& texelX, SteppedQuotient& texelY) {
                       for (int x = 0; x < count; ++x) {
                           const std::uint8_t* texel =
                               pixels + (static_cast<std::size_t>(texelY.Value()) * width + texelX.Value()) * 4;
                           out[x] = 0xFF000000U | (Div255(texel[0] * std::uint32_t{tint.r}) << 16) |
                                    (Div255(texel[1] * std::uint32_t{tint.g}) << 8) |
                                    Div255(texel[2] * std::uint32_t{tint.b});
                           texelX.Step();
                           texelY.Step();
                       }
                   });
}

bool SurfaceCompositor::BlendFan(const Texture& source, SDL_Color colour, std::span<const SDL_Vertex> fan,
                                 const SDL_Rect& clip) {
    const std::uint8_t* pixels = source.Bytes().data();
    const auto width = static_cast<std::size_t>(source.Width());
    // A run's texels gathered first, so that the blend takes them four at a time.
    thread_local std::vector<std::uint32_t> texels;
    return DrawFan(target, source, fan, clip,
                   [&](std::uint32_t* out, int count, SteppedQuotient& texelX, SteppedQuotient& texelY) {
                       texels.resize(static_cast<std::size_t>(count));
                       for (std::size_t x = 0; x < texels.size(); ++x) {
                           texels[x] =
                               Load(pixels + (static_cast<std::size_t>(texelY.Value()) * width + texelX.Value()) * 4);
                           texelX.Step();
                           texelY.Step();
                       }
                       BlendContiguousRow(out, count, colour, reinterpret_cast<const std::uint8_t*>(texels.data()));
                   });
}

}  // namespace engine
