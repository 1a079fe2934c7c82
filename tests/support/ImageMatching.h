#pragma once
// Screenshot comparison for reference-image tests.

#include <cstdlib>

#include "engine/image/Texture.h"

namespace test_support {

// Share of pixels whose channels all lie within `tolerance` of the reference.
inline double Matching(const engine::Texture& a, const engine::Texture& b, int tolerance) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return 0;
    long same = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const engine::Rgba8 p = a.GetPixel(x, y);
            const engine::Rgba8 q = b.GetPixel(x, y);
            same += std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
                    std::abs(p.b - q.b) <= tolerance;
        }
    }
    return static_cast<double>(same) / (static_cast<double>(a.Width()) * a.Height());
}

}  // namespace test_support
