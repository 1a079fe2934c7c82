#include "app/Packages/RegisterPackagesComponents.h"

#include "app/Packages/KillingFloor.h"
#include "app/Packages/Package.h"
#include "app/Packages/PackagesController.h"
#include "app/Packages/PackagesSpawner.h"
#include "app/Packages/PackagesSystem.h"

namespace app {

void RegisterPackagesComponents(engine::ComponentRegistry& registry) {
    registry.Register<PackagesController>("PackagesController");
    registry.Register<PackagesSystem>("PackagesSystem");
    registry.Register<PackagesSpawner>("PackagesSpawner");
    registry.Register<Package>("Package");
    registry.Register<KillingFloor>("KillingFloor");
}

}  // namespace app
