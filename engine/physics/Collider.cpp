/*
 * Registers colliders with the world's Physics service and decides whether each one currently
 * counts.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

bool Collider::TakesPart() const {
    if (!Enabled() || !Object().ActiveInHierarchy()) return false;
    for (const SceneObject* at = &Object(); at != nullptr; at = at->Parent()) {
        if (at->PendingDestroy()) return false;
    }
    return true;
}

void Collider::Awake() {
    if (auto* found = World().Services().Get<Physics>()) found->Add(*this);
}

void Collider::OnDestroy() {
    // Null when no service was found on waking, or when Physics was destroyed first and cleared
    // it.
    if (physics != nullptr) physics->Remove(*this);
}

}  // namespace engine
