/*
 * Computes scalar, angle, vector, rotation and colour results with free functions that keep no
 * state between calls; the SmoothDamp pair leaves its running state in the caller's velocity
 * argument. Angle helpers reduce to DeltaAngle, which wraps through Repeat. Rotation builders that
 * take a direction or axis go through Normalize, whose zero vector means there is none, and then
 * fall back to the identity rotation.
 */
#include "platform/scene/math.h"

#include <glm/gtx/quaternion.hpp>

namespace Platform::Math {

bool Approximately(const Vector3& a, const Vector3& b) {
    return Approximately(a.x, b.x) && Approximately(a.y, b.y) && Approximately(a.z, b.z);
}

// Returns zero for equal ends to avoid dividing by zero. A reversed range works too: a = 10, b =
// 0, v = 7.5 gives -2.5 / -10 = 0.25.
float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Uses floor, not truncation, so negative input wraps upward: t = -30 with length 360 gives -30 +
// 360 = 330. The clamp absorbs rounding, so the result may equal length itself.
float Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

// The wrapped difference is folded to the shorter way round: 350 to 10 gives -340, wrapped to 20,
// while 10 to 350 gives 340, folded to -20.
float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

// The result is not wrapped: from 350 towards 10 by 15, delta is 20 and the result is 365.
float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // k approximates exp(-x) and stays between 0 and 1 for a non-negative deltaTime, however long
    // the step.
    float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    float goal = current - change;
    float s = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * s) * k;
    float output = goal + (change + s) * k;
    // The comparisons agree once the step reaches past the target: going from 0 to 10, an output
    // of 10.2 makes both true; going from 10 to 0, -0.2 makes both false.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    Vector3 goal = current - change;
    Vector3 s = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * s) * k;
    Vector3 output = goal + (change + s) * k;
    // A positive dot product means the output lies beyond the target as seen from current.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Vector3(0.0f);
    }
    return output;
}

Vector3 Normalize(const Vector3& v) {
    float m = Magnitude(v);
    return m > kNormalizeThreshold ? v / m : Vector3(0.0f);
}

Vector2 Normalize(const Vector2& v) {
    float m = Magnitude(v);
    return m > kNormalizeThreshold ? v / m : Vector2(0.0f);
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float sq = SqrMagnitude(v);
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float sq = SqrMagnitude(d);
    // The sign is tested because squaring hides it: at distance 1 a delta of -2 would otherwise
    // count as reaching the target, not as moving away.
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d / std::sqrt(sq) * maxDistanceDelta;
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float sq = SqrMagnitude(onNormal);
    if (sq < kEpsilon) return Vector3(0.0f);
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) gives 6 / 4 * 2 = 3 along x.
    return onNormal * (glm::dot(v, onNormal) / sq);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}

// The normal must have unit length, or the correction is scaled by the square of its length.
Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    return direction - 2.0f * glm::dot(normal, direction) * normal;
}

float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0.0f;
    float d = Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(d) * kRad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = Angle(from, to);
    float s = glm::dot(axis, glm::cross(from, to));
    return s < 0.0f ? -a : a;
}

Vector3 Scale(const Vector3& a, const Vector3& b) {
    return a * b;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Normalize(axis);
    if (n == Vector3(0.0f)) return Identity();
    return glm::angleAxis(degrees * kDeg2Rad, n);
}

// The rightmost factor acts first, so roll precedes pitch and pitch precedes yaw; ToEuler depends
// on this order.
Quaternion Euler(float x, float y, float z) {
    return AngleAxis(y, {0, 1, 0}) * AngleAxis(x, {1, 0, 0}) * AngleAxis(z, {0, 0, 1});
}

namespace {
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative remainder plus 360 rounds to exactly 360, which would break the half-open
    // range.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

Vector3 ToEuler(const Quaternion& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    Matrix3 m = glm::mat3_cast(glm::normalize(q));
    auto R = [&m](int row, int col) { return m[col][row]; };
    float sx = Clamp(-R(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999995f) {
        y = std::atan2(R(0, 2), R(2, 2));
        z = std::atan2(R(1, 0), R(1, 1));
    } else {
        // At a pitch of 90 degrees up or down, yaw and roll turn about the same axis, so roll is
        // set to zero and yaw carries both.
        y = std::atan2(-R(2, 0), R(0, 0));
        z = 0.0f;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalize(forward);
    if (f == Vector3(0.0f)) return Identity();
    Vector3 r = glm::cross(up, f);
    if (SqrMagnitude(r) < 1e-12f) {
        // Forward parallel to up: any perpendicular right will do; keep it stable.
        r = glm::cross(std::fabs(f.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    Matrix3 m(r, u, f);  // columns
    return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Normalize(from), b = Normalize(to);
    if (a == Vector3(0.0f) || b == Vector3(0.0f)) return Identity();
    float d = glm::dot(a, b);
    if (d > 0.999999f) return Identity();
    // Opposite directions have no single shortest arc, so this makes a half turn about an axis
    // perpendicular to a; the second cross product covers a lying along x.
    if (d < -0.999999f) {
        Vector3 axis = glm::cross(Vector3(1, 0, 0), a);
        if (SqrMagnitude(axis) < 1e-6f) axis = glm::cross(Vector3(0, 1, 0), a);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    return glm::normalize(glm::rotation(a, b));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value. Turns below about 0.16 degrees
    // report exactly 0, which RotateTowards takes as arrived.
    float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Inverse(const Quaternion& q) {
    return glm::inverse(q);
}

Quaternion NormalizeQ(const Quaternion& q) {
    float len = std::sqrt(glm::dot(q, q));
    return len < kNormalizeThreshold ? Identity() : q / len;
}

Color Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Scaling the columns applies scale before rotation, and translation comes last.
Matrix4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Matrix4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vector4(t, 1.0f);
    return m;
}

}  // namespace Platform::Math
