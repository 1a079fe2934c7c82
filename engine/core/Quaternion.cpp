#include "engine/core/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180.0F;

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0F);
    if (wrapped < 0) wrapped += 360.0F;
    // Rounding can land exactly on 360 for tiny negative angles.
    return wrapped >= 360.0F ? 0.0F : wrapped;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const float length = std::sqrt(Dot(axis, axis));
    if (length == 0.0F) return {};
    const float half = degrees * DegreesToRadians * 0.5F;
    const float s = std::sin(half) / length;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AngleAxis(degrees.z, {0, 0, 1});
}

Vector3 Quaternion::EulerAngles() const {
    // Inverts R = Ry · Rx · Rz through the matrix entries that isolate each angle.
    const Quaternion q = Normalized();
    const float m12 = 2.0F * (q.y * q.z - q.w * q.x);  // = -sin(x)
    const float sinX = std::clamp(-m12, -1.0F, 1.0F);
    float ax = 0.0F;
    float ay = 0.0F;
    float az = 0.0F;
    if (std::abs(sinX) < 0.9999F) {
        ax = std::asin(sinX);
        ay = std::atan2(2.0F * (q.x * q.z + q.w * q.y), 1.0F - 2.0F * (q.x * q.x + q.y * q.y));
        az = std::atan2(2.0F * (q.x * q.y + q.w * q.z), 1.0F - 2.0F * (q.x * q.x + q.z * q.z));
    } else {
        // Looking straight up or down: y and z turn about the same axis, so all of it goes to y.
        ax = std::copysign(std::numbers::pi_v<float> / 2.0F, sinX);
        ay = std::atan2(-2.0F * (q.x * q.z - q.w * q.y), 1.0F - 2.0F * (q.y * q.y + q.z * q.z));
    }
    return {Wrap360(ax / DegreesToRadians), Wrap360(ay / DegreesToRadians), Wrap360(az / DegreesToRadians)};
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length == 0.0F) return {};
    return {x / length, y / length, z / length, w / length};
}

Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Cross(u, v) * 2.0F;
    return v + t * q.w + Cross(u, t);
}

}  // namespace engine
