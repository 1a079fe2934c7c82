/*
 * Turns a box given in its object's space into a world-space box, and checks that its fields are
 * usable.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

WorldBox BoxCollider::Bounds() const {
    const Transform& transform = Object().GetTransform();
    // The scale down the tree, as if no parent were rotated against its child.
    Vector3 scale = transform.localScale;
    for (const SceneObject* parent = Object().Parent(); parent != nullptr; parent = parent->Parent()) {
        const Vector3 s = parent->GetTransform().localScale;
        scale = {scale.x * s.x, scale.y * s.y, scale.z * s.z};
    }
    // A side of 2 with local scale 3 under a parent scaled -0.5 gives 2 * -1.5 = -3, so a half
    // side of 1.5; abs keeps mirrored objects from getting negative extents.
    return {transform.TransformPoint(center),
            {std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2, std::abs(size.z * scale.z) / 2},
            transform.Rotation()};
}

Result<void> BoxCollider::Validate() const {
    for (float side : {size.x, size.y, size.z}) {
        // The negated comparison also catches NaN; infinity passes it and needs the second test.
        if (!(side > 0.0F) || !std::isfinite(side)) return Error("every side must be above 0").InField("size");
    }
    for (float c : {center.x, center.y, center.z}) {
        if (!std::isfinite(c)) return Error("must be a finite point").InField("center");
    }
    return Success();
}

}  // namespace engine
