#include "app/UI/Elements/Copies.h"

namespace app {

engine::SceneObject* CopyTemplate(engine::Component& owner, engine::SceneObject* original, engine::SceneObject* parent) {
    if (original == nullptr || parent == nullptr) {
        engine::Log::Error(owner.Object().Path() + " has no template or parent to copy into");
        return nullptr;
    }
    auto copy = owner.World().Scenes().Instantiate(*original, *parent);
    if (!copy) {
        engine::Log::Error("Cannot copy " + original->Path() + ": " + copy.Failure().Text());
        return nullptr;
    }
    return copy.Value();
}

engine::SceneObject* CopyPrefab(engine::Component& owner, const std::shared_ptr<const engine::Prefab>& prefab,
                                engine::SceneObject* parent) {
    if (prefab == nullptr || parent == nullptr) {
        engine::Log::Error(owner.Object().Path() + " has no prefab or parent to copy into");
        return nullptr;
    }
    return owner.World().Instantiate(*prefab, *parent);
}

}  // namespace app
