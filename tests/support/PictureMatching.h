#pragma once
// How alike two pictures are, for tests that compare a drawing with its
// committed reference.
//
//   MatchingShare(a, b, tolerance)   the share of pixels whose colour channels
//                                    all lie within `tolerance`; 0 for different sizes

#include <cstdlib>

#include "engine/image/Texture.h"

namespace test_support {

inline double MatchingShare(const engine::Texture& a, const engine::Texture& b, int tolerance) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.Width() == 0) return 0;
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
