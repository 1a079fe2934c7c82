#pragma once
// The states of the layered background, stored as their integer value.

#include <cstdint>

namespace app {

enum class BackgroundType : std::int32_t {
    None = 0,
    Default = 1,
    Playmode = 2,
    AR = 3,
    GameMode = 4,
};

}  // namespace app
