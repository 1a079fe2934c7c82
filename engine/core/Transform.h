#pragma once
// Transform: where a scene object sits relative to its parent. Every scene
// object has exactly one, as its first component.
//
// A point of the object's space reaches its parent's as: scaled by
// localScale, rotated by the local rotation, moved by localPosition.
//
//   LocalRotation(), SetLocalRotation(q)   the rotation relative to the parent
//   SetLocalRotation(degrees)              a turn about the view axis alone,
//                                          counter-clockwise
//   LocalEulerAngles(), SetLocalEulerAngles(v)
//   Rotation(), SetRotation(q)             the rotation in world space
//   EulerAngles(), SetEulerAngles(v)       the same as Euler angles in degrees
//                                          (about z, then x, then y)
//   Position(), SetPosition(p)             the origin in world space
//   TransformPoint(p), InverseTransformPoint(p), TransformDirection(d)
//   Up(), Right(), Forward()               the object's own axes in world space
//   Translate(d)                           moves along the object's own axes
//
// In scene files "localRotation" is a number (degrees about the view axis)
// or Euler angles [x, y, z] in degrees.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Quaternion.h"

namespace engine {

class Transform final : public Component {
public:
    // Every object has one, and it never ticks.
    Transform() : Component(0, Untimed<Transform>()) {}

    Vector3 localPosition;
    Vector3 localScale{1.0F, 1.0F, 1.0F};

    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion rotation) { localRotation = rotation.Normalized(); }
    void SetLocalRotation(float degreesAboutViewAxis) { localRotation = Quaternion::Euler({0, 0, degreesAboutViewAxis}); }
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::Euler(degrees); }

    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }

    // The point given in this object's space, in world space.
    Vector3 TransformPoint(Vector3 local) const;
    // A world-space point in this object's space (a zero scale maps to 0).
    Vector3 InverseTransformPoint(Vector3 world) const;
    // A direction of this object's space in world space, rotated but not scaled.
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 Up() const { return TransformDirection({0, 1, 0}); }
    Vector3 Right() const { return TransformDirection({1, 0, 0}); }
    Vector3 Forward() const { return TransformDirection({0, 0, 1}); }

    // World-space position of the object's origin.
    Vector3 Position() const { return TransformPoint({}); }
    // Moves the object so that its origin lands on a world-space point.
    void SetPosition(Vector3 world);
    // Moves the object by `delta` measured along its own axes (unscaled).
    void Translate(Vector3 delta) { SetPosition(Position() + TransformDirection(delta)); }

    template <class V>
    void Visit(V& v) {
        v.Field("localPosition", localPosition);
        v.Field("localRotation", localRotation);
        v.Field("localScale", localScale);
    }

private:
    Quaternion localRotation;
};

}  // namespace engine
