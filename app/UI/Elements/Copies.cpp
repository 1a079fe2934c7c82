/*
 * Copies a prefab into the owner's world; the owner also supplies the scene path that tells a
 * designer which object lacks its prefab or parent.
 */
#include "app/UI/Elements/Copies.h"

namespace app {

engine::SceneObject* CopyPrefab(engine::Component& owner, const std::shared_ptr<const engine::Prefab>& prefab,
                                engine::SceneObject* parent) {
    if (prefab == nullptr || parent == nullptr) {
        engine::Log::Error(owner.Object().Path() + " has no prefab or parent to copy into");
        return nullptr;
    }
    return owner.World().Instantiate(*prefab, *parent);
}

}  // namespace app
