#pragma once
// The one place that decides which checker a build uses: the build's platform
// (MARKERPLAY_PLATFORM: desktop, android or ios) picks it, over the platform's
// permission service found among the world services.

#include <memory>

#include "app/Core/PermissionHandlers/PermissionsChecker.h"
#include "engine/core/ServiceLocator.h"

namespace app {

std::unique_ptr<PermissionsChecker> CreatePlatformPermissionsChecker(const engine::ServiceLocator& services);

}  // namespace app
