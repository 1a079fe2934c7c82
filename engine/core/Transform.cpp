/*
 * Converts points and rotations between an object's own space and world space by walking its chain
 * of parents. Going outward starts at the object and climbs to the root; going inward undoes those
 * steps from the root down, which is why Ancestors lists the chain in that order. Nothing is
 * cached, so a change to an ancestor shows in the next call.
 */
#include "engine/core/Transform.h"

#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// Scale comes first, then rotation, then the move; FromParent undoes them in reverse. With no
// rotation, localScale.x 2 and localPosition.x 10, a local x of 3 becomes 16.
Vector3 ToParent(const Transform& transform, Vector3 local) {
    const Vector3 scaled{local.x * transform.localScale.x, local.y * transform.localScale.y,
                         local.z * transform.localScale.z};
    return transform.LocalRotation() * scaled + transform.localPosition;
}

Vector3 FromParent(const Transform& transform, Vector3 parentPoint) {
    const Vector3 rotated = transform.LocalRotation().Inverse() * (parentPoint - transform.localPosition);
    auto divide = [](float value, float scale) { return scale == 0.0F ? 0.0F : value / scale; };
    return {divide(rotated.x, transform.localScale.x), divide(rotated.y, transform.localScale.y),
            divide(rotated.z, transform.localScale.z)};
}

// From the root down to the object's parent.
std::vector<const SceneObject*> Ancestors(const SceneObject& object) {
    std::vector<const SceneObject*> ancestors;
    for (const SceneObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent()) {
        ancestors.push_back(parent);
    }
    return {ancestors.rbegin(), ancestors.rend()};
}

Quaternion ParentRotation(const SceneObject& object) {
    return object.Parent() == nullptr ? Quaternion::Identity() : object.Parent()->GetTransform().Rotation();
}

}  // namespace

Quaternion Transform::Rotation() const {
    Quaternion rotation = localRotation;
    for (const SceneObject* parent = Object().Parent(); parent != nullptr; parent = parent->Parent()) {
        // The parent's turn applies after the child's, so it multiplies on the left.
        rotation = parent->GetTransform().localRotation * rotation;
    }
    return rotation.Normalized();
}

void Transform::SetRotation(Quaternion world) {
    // Rotation() is the parent's world rotation times the local one, so the parent's part is
    // cancelled from the left.
    SetLocalRotation(ParentRotation(Object()).Inverse() * world.Normalized());
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 point = ToParent(*this, local);
    for (const SceneObject* parent = Object().Parent(); parent != nullptr; parent = parent->Parent()) {
        point = ToParent(parent->GetTransform(), point);
    }
    return point;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 point = world;
    for (const SceneObject* ancestor : Ancestors(Object())) point = FromParent(ancestor->GetTransform(), point);
    return FromParent(*this, point);
}

void Transform::SetPosition(Vector3 world) {
    Vector3 point = world;
    // Stops at the parent, because localPosition is measured in the parent's space.
    for (const SceneObject* ancestor : Ancestors(Object())) point = FromParent(ancestor->GetTransform(), point);
    localPosition = point;
}

}  // namespace engine
