#pragma once
// Easing curves from (0, 0) to (1, 1); inputs outside 0..1 are held at the ends.

#include <algorithm>

#include "common/EnumNames.h"

namespace engine {

enum class Ease { Linear, InOut };

// The members by name, for scene files and messages.
constexpr auto EnumNames(Ease) {
    return common::NameList<Ease>({{Ease::Linear, "Linear"}, {Ease::InOut, "InOut"}});
}

// InOut is 3t² − 2t³: zero slope at both ends, the fades' default.
inline float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    if (ease == Ease::Linear) return t;
    return t * t * (3 - 2 * t);
}

}  // namespace engine
