/*
 * Initialize takes points, speed and size from its caller and tilts the model; Update then moves
 * the package each frame until StopPackage sets the speed to zero.
 */
#include "app/Packages/Package.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace app {

void Package::Initialize(const PackageData& packageData, float newSpeed) {
    speed = newSpeed;
    points = packageData.PointsForPackage();
    engine::Transform& transform = Object().GetTransform();
    transform.localScale = {packageData.Scale(), packageData.Scale(), transform.localScale.z};
    if (auto* model = Object().GetComponentInChildren<engine::MeshRenderer>()) {
        auto& random = World().Random();
        const float tiltX = static_cast<float>(random.Range(-50, 50));
        const float tiltY = static_cast<float>(random.Range(0, 30));
        model->Object().GetTransform().SetEulerAngles({tiltX, tiltY, 0});
    }
}

// Scaling by frame time keeps the fall independent of frame rate: speed 3 over 0.02 seconds moves
// 0.06 units.
void Package::Update() { Object().GetTransform().Translate({0, -speed * Time().deltaTime, 0}); }

}  // namespace app
