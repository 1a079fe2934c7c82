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

}  // namespace app
