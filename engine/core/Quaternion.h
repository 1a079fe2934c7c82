#pragma once
// Rotations in 3D as unit quaternions.
//
//   Quaternion::Euler({x, y, z})   degrees, applied about z first, then x, then y
//   q.EulerAngles()                the same angles back, each in [0, 360)
//   q * v                          v rotated;  a * b  rotates by b, then by a
//   q.Inverse()                    the opposite rotation
//
// The view axis is z: a rotation about z alone turns a picture in the view plane.

#include "engine/core/Math.h"

namespace engine {

struct Quaternion {
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;
    float w = 1.0F;

    static Quaternion Identity() { return {}; }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion Euler(Vector3 degrees);

    Vector3 EulerAngles() const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;

    friend Quaternion operator*(Quaternion a, Quaternion b);
    friend Vector3 operator*(Quaternion q, Vector3 v);
    friend bool operator==(Quaternion, Quaternion) = default;
};

inline float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace engine
