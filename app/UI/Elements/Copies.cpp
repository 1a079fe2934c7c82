#include "app/UI/Elements/Copies.h"

#include "engine/scene/SceneManager.h"

namespace app {

engine::SceneObject* CopyTemplate(engine::Component& owner, engine::SceneObject* original, engine::SceneObject* parent) {
    auto* scenes = dynamic_cast<engine::SceneManager*>(&owner.World().Scenes());
    if (original == nullptr || parent == nullptr || scenes == nullptr) {
        engine::Log::Error(owner.Object().Path() + " has no template or parent to copy into");
        return nullptr;
    }
    auto copy = scenes->Instantiate(*original, *parent);
    if (!copy) {
        engine::Log::Error("Cannot copy " + original->Path() + ": " + copy.Failure().Text());
        return nullptr;
    }
    return copy.Value();
}

}  // namespace app
