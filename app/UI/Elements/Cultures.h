#pragma once
// The device's number and date cultures as the screens find them among the
// world's services; the invariant number culture when none is installed.

#include "engine/core/World.h"
#include "engine/device/DateCulture.h"
#include "engine/device/NumberCulture.h"

namespace app {

inline const engine::INumberCulture& NumberCulture(engine::World& world) {
    static const engine::InvariantNumberCulture invariant;
    const auto* installed = world.Services().Get<const engine::INumberCulture>();
    return installed ? *installed : invariant;
}

// nullptr when the composition installed no date culture.
inline const engine::IDateCulture* DateCulture(engine::World& world) {
    return world.Services().Get<const engine::IDateCulture>();
}

}  // namespace app
