#pragma once
// PackagesSpawner: drops copies of `packagePrefab` from the top edge of the
// main camera's view, one second after StartSpawning and then every
// `delayTime` seconds, each `speedIncreaseAmount` faster than the one before
// (the first falls at 3 units per second). The spawn line keeps a margin of
// the largest kind's `scale` from either side, so no package starts cut off.

#include <memory>
#include <string>
#include <vector>

#include "app/Packages/PackageData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace app {

class PackagesSpawner final : public engine::Component {
public:
    static constexpr float StartSpeed = 3.0F;
    static constexpr double SecondsBeforeFirstPackage = 1.0;
    static inline const std::string TimerName = "SpawnPackage";

    // Does nothing when there is no main camera.
    void StartSpawning();
    void StopSpawning();
    // Every package under the spawner stops where it is.
    void FreezeAllPackages();

    float Speed() const { return speed; }
    float DelayTime() const { return delayTime; }
    float SpeedIncreaseAmount() const { return speedIncreaseAmount; }
    const std::vector<PackageData>& Kinds() const { return packageData; }
    // The spawn line's margin from either side of the view.
    float Margin() const;

    template <class V>
    void Visit(V& v) {
        v.Field("packagePrefab", packagePrefab);
        v.Field("delayTime", delayTime);
        v.Field("speedIncreaseAmount", speedIncreaseAmount);
        v.Field("packageData", packageData);
    }

private:
    void SpawnPackage();

    std::shared_ptr<const engine::Prefab> packagePrefab;
    float delayTime = 1.0F;
    float speedIncreaseAmount = 0.03F;
    std::vector<PackageData> packageData;
    float speed = StartSpeed;
    engine::Vector2 halfScreenSizeInWorldUnits;
    int spawnedCount = 0;
};

}  // namespace app
