/*
 * A repeating timer drops copies of the prefab from the top of the view, each a random kind at a
 * random x and faster than the last. StartSpawning must measure the view first, since SpawnPackage
 * places copies by it.
 */
#include "app/Packages/PackagesSpawner.h"

#include <algorithm>

#include "app/Packages/Package.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace app {

// The kind is drawn after the position, so the largest scale is used for all.
float PackagesSpawner::Margin() const {
    float margin = 0;
    for (const PackageData& kind : packageData) margin = std::max(margin, kind.Scale());
    return margin;
}

void PackagesSpawner::StartSpawning() {
    const engine::Camera* camera = engine::Camera::Main(World());
    if (camera == nullptr) return;
    halfScreenSizeInWorldUnits = {camera->orthographicSize * camera->Aspect(), camera->orthographicSize};
    InvokeRepeating(TimerName, [this] { SpawnPackage(); }, SecondsBeforeFirstPackage, delayTime);
}

void PackagesSpawner::StopSpawning() { CancelInvoke(TimerName); }

void PackagesSpawner::FreezeAllPackages() {
    // Finds the packages because copies are created under this object; the timer is left running.
    for (Package* package : Object().GetComponentsInChildren<Package>()) package->StopPackage();
}

void PackagesSpawner::SpawnPackage() {
    if (packagePrefab == nullptr || packageData.empty()) {
        engine::Log::Warning("The packages spawner has no package prefab or no kind of package; nothing falls.");
        StopSpawning();
        return;
    }
    const float margin = Margin();
    // With half-width 10 and margin 1, x falls between -9 and 9.
    const float x = World().Random().Range(margin - halfScreenSizeInWorldUnits.x, halfScreenSizeInWorldUnits.x - margin);
    engine::SceneObject* copy = World().Instantiate(*packagePrefab, Object());
    if (copy == nullptr) return;
    copy->GetTransform().SetPosition({x, halfScreenSizeInWorldUnits.y, 0});
    // Copies share a parent, whose children need distinct names.
    copy->SetName("Package" + std::to_string(spawnedCount++));
    copy->GetTransform().SetRotation({});
    // Relies on the upper bound being excluded: three kinds give 0 to 2.
    const int kind = World().Random().Range(0, static_cast<int>(packageData.size()));
    if (auto* package = copy->GetComponent<Package>()) package->Initialize(packageData[static_cast<std::size_t>(kind)], speed);
    // Raised after use: from speed 2 with step 0.5, the third package gets 3.
    speed += speedIncreaseAmount;
}

}  // namespace app
