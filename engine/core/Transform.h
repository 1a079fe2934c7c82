#pragma once
// Transform: where a scene object sits relative to its parent. Every scene
// object has exactly one, as its first component.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform final : public Component {
public:
    Vector3 localPosition;
    float localRotation = 0.0F;  // degrees about the view axis, counter-clockwise
    Vector3 localScale{1.0F, 1.0F, 1.0F};

    // The point given in this object's space, in world space.
    Vector3 TransformPoint(Vector3 local) const;
    // World-space position of the object's origin.
    Vector3 Position() const { return TransformPoint({}); }
    // Moves the object so that its origin lands on a world-space point.
    void SetPosition(Vector3 world);

    template <class V>
    void Visit(V& v) {
        v.Field("localPosition", localPosition);
        v.Field("localRotation", localRotation);
        v.Field("localScale", localScale);
    }
};

}  // namespace engine
