#pragma once

// Vector, quaternion, colour and scalar helpers shared by the whole code base. Angles at these
// interfaces are in degrees. Euler angles (x, y, z) compose as yaw(y) * pitch(x) * roll(z).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;
using Matrix3 = glm::mat3;

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    friend bool operator==(const Color&, const Color&) = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
};

namespace Math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
// The smallest positive single-precision value.
inline constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
// Vectors this short or shorter normalise to zero.
inline constexpr float kNormalizeThreshold = 1e-5f;

// |b - a| < max(1e-6 * max(|a|, |b|), 8 * smallest positive float).
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
}
bool Approximately(const Vector3& a, const Vector3& b);

inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Zero when a equals b.
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
float SmoothStep(float from, float to, float t);
inline float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

// Critically damped smoothing step. smoothTime is raised to at least 0.0001; a step that would
// pass the target lands on it with zero velocity.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed = kInfinity);

inline float Magnitude(const Vector3& v) {
    return std::sqrt(glm::dot(v, v));
}
inline float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}
inline float Magnitude(const Vector2& v) {
    return std::sqrt(glm::dot(v, v));
}
inline float SqrMagnitude(const Vector2& v) {
    return glm::dot(v, v);
}
inline float Distance(const Vector3& a, const Vector3& b) {
    return Magnitude(b - a);
}
inline float Distance(const Vector2& a, const Vector2& b) {
    return Magnitude(b - a);
}
// Unit vector, or zero for vectors of length <= 1e-5.
Vector3 Normalize(const Vector3& v);
Vector2 Normalize(const Vector2& v);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 Reflect(const Vector3& direction, const Vector3& normal);
// Unsigned angle in degrees between two directions; 0 if either is (near) zero.
float Angle(const Vector3& from, const Vector3& to);
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 Scale(const Vector3& a, const Vector3& b);

inline Vector3 Up() {
    return {0, 1, 0};
}
inline Vector3 Down() {
    return {0, -1, 0};
}
inline Vector3 Right() {
    return {1, 0, 0};
}
inline Vector3 Left() {
    return {-1, 0, 0};
}
inline Vector3 Forward() {
    return {0, 0, 1};
}
inline Vector3 Back() {
    return {0, 0, -1};
}

inline Quaternion Identity() {
    return Quaternion(1, 0, 0, 0);
}
// Rotation by Euler angles in degrees: yaw(y) * pitch(x) * roll(z).
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& e) {
    return Euler(e.x, e.y, e.z);
}
// Euler angles in degrees, each in [0, 360).
Vector3 ToEuler(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Turns +z onto forward with the given up; identity for a zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
Quaternion Inverse(const Quaternion& q);
Quaternion NormalizeQ(const Quaternion& q);

Color Lerp(const Color& a, const Color& b, float t);

// Placement matrix from translation, rotation and scale.
Matrix4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);

}  // namespace Math
}  // namespace Platform
