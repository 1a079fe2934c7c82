#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

Vector3 ToParent(const Transform& transform, Vector3 local) {
    const float radians = transform.localRotation * std::numbers::pi_v<float> / 180.0F;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Vector3 scaled{local.x * transform.localScale.x, local.y * transform.localScale.y,
                         local.z * transform.localScale.z};
    return Vector3{scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c, scaled.z} + transform.localPosition;
}

Vector3 FromParent(const Transform& transform, Vector3 parentPoint) {
    const Vector3 shifted = parentPoint - transform.localPosition;
    const float radians = -transform.localRotation * std::numbers::pi_v<float> / 180.0F;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Vector3 rotated{shifted.x * c - shifted.y * s, shifted.x * s + shifted.y * c, shifted.z};
    auto divide = [](float value, float scale) { return scale == 0.0F ? 0.0F : value / scale; };
    return {divide(rotated.x, transform.localScale.x), divide(rotated.y, transform.localScale.y),
            divide(rotated.z, transform.localScale.z)};
}

}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 point = ToParent(*this, local);
    for (const SceneObject* parent = Object().Parent(); parent != nullptr; parent = parent->Parent()) {
        point = ToParent(parent->GetTransform(), point);
    }
    return point;
}

void Transform::SetPosition(Vector3 world) {
    std::vector<const SceneObject*> ancestors;
    for (const SceneObject* parent = Object().Parent(); parent != nullptr; parent = parent->Parent()) {
        ancestors.push_back(parent);
    }
    Vector3 point = world;
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) point = FromParent((*it)->GetTransform(), point);
    localPosition = point;
}

}  // namespace engine
