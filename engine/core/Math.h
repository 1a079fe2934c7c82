/*
 * Plain aggregates built with braces and passed by value, with memberwise arithmetic for the
 * vectors and none for colours. Equality compares the floats exactly, so computed values that
 * differ in the last bit are unequal.
 */
#pragma once
// Small value types for positions, sizes and colours.

#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0.0F;
    float y = 0.0F;
    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    // The scale goes on the right: v * 2 compiles, 2 * v does not.
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vector2, Vector2) = default;
};

struct Vector3 {
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;
    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vector3, Vector3) = default;
};

// Linear RGBA in 0..1.
struct Color {
    float r = 1.0F;
    float g = 1.0F;
    float b = 1.0F;
    float a = 1.0F;
    friend bool operator==(Color, Color) = default;
};

}  // namespace engine
