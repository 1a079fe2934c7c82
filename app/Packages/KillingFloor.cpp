/*
 * Places itself at start, then answers each trigger contact by destroying the other object and
 * taking a life.
 */
#include "app/Packages/KillingFloor.h"

#include "app/Packages/PackagesSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace app {

void KillingFloor::Start() {
    const engine::Camera* camera = engine::Camera::Main(World());
    if (camera == nullptr) return;
    engine::Transform& transform = Object().GetTransform();
    const engine::Vector3 position = transform.Position();
    // The orthographic size is half the view's height, so a size of 5 gives y = -5, counted from a
    // camera at height 0.
    transform.SetPosition({position.x, -camera->orthographicSize - static_cast<float>(YOffset), position.z});
}

void KillingFloor::OnTriggerEnter(engine::Collider& other) {
    World().Destroy(other.Object());
    if (auto* system = packagesSystem.Get()) system->DecreaseLife();
}

}  // namespace app
