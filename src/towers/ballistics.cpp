/*
 * Solves the launch angle, launch velocity, flight time and lead point of straight and
 * gravity-bound shots. Ballistic problems are split into a ground distance and a height
 * difference, solved in that upright plane, then turned back into a world vector by tilting the
 * flat direction. The lead methods repeat the solution: they estimate the flight time to a point,
 * move the point to where the target will be by then, and try again. An unreachable target shows
 * up as not-a-number from a square root, which the vector and lead methods turn into a zero
 * vector.
 */
#include "towers/ballistics.h"

#include <cmath>
#include <limits>

#include "platform/physics/physics.h"
#include "platform/scene/reflection.h"
#include "towers/ballistic_fire_mode.h"

PLATFORM_REFLECT(Rampart::BallisticArcHeight) {
    type.Value("UseHigh", Self::UseHigh)
        .Value("UseLow", Self::UseLow)
        .Value("PreferHigh", Self::PreferHigh)
        .Value("PreferLow", Self::PreferLow);
}

PLATFORM_REFLECT(Rampart::BallisticFireMode) {
    type.Value("UseLaunchSpeed", Self::UseLaunchSpeed).Value("UseLaunchAngle", Self::UseLaunchAngle);
}

namespace Rampart {

using Platform::Vector3;
namespace Math = Platform::Math;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Height is dropped, so the length of the result is the ground distance and its direction is the
// compass heading of the shot.
Vector3 Horizontal(const Vector3& from, const Vector3& to) {
    return {to.x - from.x, 0.0f, to.z - from.z};
}

// The horizontal direction towards the target, tilted up by `angle` degrees.
Vector3 TiltedDirection(const Vector3& flatDirection, float angle) {
    // The order of the cross product matters: with the operands swapped, a positive angle would
    // tilt the shot down.
    const Vector3 axis = glm::cross(flatDirection, Math::Up());
    return Math::Normalize(Math::AngleAxis(angle, axis) * flatDirection);
}

}  // namespace

float Ballistics::WorldGravity() {
    // Only the vertical part counts, and its sign is removed because the formulas here take
    // gravity as a positive magnitude.
    return std::fabs(Platform::Physics::gravity().y);
}

Vector3 Ballistics::CalculateLinearFireVector(const Vector3& firePosition, const Vector3& targetPosition,
                                              float launchSpeed) {
    // A speed near zero is raised to 0.001 so that the result still carries the direction to the
    // target.
    const float speed = std::fabs(launchSpeed) >= Math::kEpsilon ? launchSpeed : 0.001f;
    return Math::Normalize(targetPosition - firePosition) * speed;
}

float Ballistics::CalculateLinearFlightTime(const Vector3& firePosition, const Vector3& targetPosition,
                                            float launchSpeed, float acceleration) {
    // Positive root of d = v t + a t^2 / 2, in the form that stays finite for a = 0.
    const float d = Math::Distance(firePosition, targetPosition);
    const float v = launchSpeed;
    // For 10 units at speed 5 without acceleration this gives 20 / (5 + 5) = 2 seconds. A
    // deceleration that stops the shot before it arrives makes the root not-a-number.
    return 2.0f * d / (std::sqrt(v * v + 2.0f * acceleration * d) + v);
}

Vector3 Ballistics::CalculateLinearLeadingTargetPoint(const Vector3& firePosition,
                                                      const Vector3& targetPosition,
                                                      const Vector3& targetVelocity, float launchSpeed,
                                                      float acceleration, int precision) {
    Vector3 point = targetPosition;
    // Each pass starts again from the target's real position, so only the time estimate is
    // refined. A target 10 units off, fleeing at 5 from a shot at 10, is led to 15, 17.5, then
    // 18.75, closing in on 20. With no passes the present position is returned.
    for (int i = 0; i < precision; ++i) {
        const float t = CalculateLinearFlightTime(firePosition, point, launchSpeed, acceleration);
        point = targetPosition + targetVelocity * t;
    }
    return point;
}

float Ballistics::CalculateBallisticFireAngle(const Vector3& firePosition, const Vector3& targetPosition,
                                              float launchSpeed, BallisticArcHeight arcHeight,
                                              float gravity) {
    const float d = Math::Magnitude(Horizontal(firePosition, targetPosition));
    const float y = targetPosition.y - firePosition.y;
    // Straight above or below, the formula would divide by a distance of about zero, so the answer
    // is given directly. A low arc at equal height falls through to the formula.
    if (Math::Approximately(d, 0.0f)) {
        if (arcHeight == BallisticArcHeight::UseHigh || arcHeight == BallisticArcHeight::PreferHigh)
            return 90.0f;
        if (y > 0.0f) return 90.0f;
        if (y < 0.0f) return -90.0f;
    }
    const float v2 = launchSpeed * launchSpeed;
    // With speed 10, gravity 10 and a level target 5 away, the root is about 86.6 and the two
    // angles come to 75 and 15 degrees. At 10 away the root is 0 and both are 45; any farther, the
    // value under the root is negative and both angles are not-a-number.
    const float root = std::sqrt(v2 * v2 - gravity * (gravity * d * d + 2.0f * y * v2));
    const float high = std::atan((v2 + root) / (gravity * d));
    const float low = std::atan((v2 - root) / (gravity * d));
    if (std::isnan(high) && std::isnan(low)) return kNaN;

    float chosen = kNaN;
    switch (arcHeight) {
        case BallisticArcHeight::UseHigh:
            chosen = high;
            break;
        case BallisticArcHeight::UseLow:
            chosen = low;
            break;
        case BallisticArcHeight::PreferHigh:
            chosen = std::isnan(high) ? low : high;
            break;
        case BallisticArcHeight::PreferLow:
            chosen = std::isnan(low) ? high : low;
            break;
    }
    return chosen * Math::kRad2Deg;
}

float Ballistics::CalculateBallisticFireAngle(const Vector3& firePosition, const Vector3& targetPosition,
                                              float launchSpeed, BallisticArcHeight arcHeight) {
    return CalculateBallisticFireAngle(firePosition, targetPosition, launchSpeed, arcHeight, WorldGravity());
}

Vector3 Ballistics::CalculateBallisticFireVectorFromVelocity(const Vector3& firePosition,
                                                             const Vector3& targetPosition, float launchSpeed,
                                                             BallisticArcHeight arcHeight, float gravity) {
    const float angle =
        CalculateBallisticFireAngle(firePosition, targetPosition, launchSpeed, arcHeight, gravity);
    if (std::isnan(angle)) return Vector3(0.0f);
    const Vector3 flat = Horizontal(firePosition, targetPosition);
    // A target straight overhead or below leaves no heading, so forward stands in; tilting it by
    // 90 or -90 degrees gives a vertical shot whatever the heading.
    const Vector3 direction = Math::Magnitude(flat) > 0.0f ? glm::normalize(flat) : Math::Forward();
    return TiltedDirection(direction, angle) * launchSpeed;
}

Vector3 Ballistics::CalculateBallisticFireVectorFromVelocity(const Vector3& firePosition,
                                                             const Vector3& targetPosition, float launchSpeed,
                                                             BallisticArcHeight arcHeight) {
    return CalculateBallisticFireVectorFromVelocity(firePosition, targetPosition, launchSpeed, arcHeight,
                                                    WorldGravity());
}

Vector3 Ballistics::CalculateBallisticFireVectorFromAngle(const Vector3& firePosition,
                                                          const Vector3& targetPosition, float launchAngle,
                                                          float gravity) {
    const Vector3 flat = Horizontal(firePosition, targetPosition);
    const float d = Math::Magnitude(flat);
    const float h = firePosition.y - targetPosition.y;
    const float radians = launchAngle * Math::kDeg2Rad;
    // For launch angles between -90 and 90 degrees this is positive only if the target lies below
    // the straight line along the launch direction. Gravity pulls the shell under that line, so no
    // speed reaches a target on or above it.
    const float k = 2.0f * (h * std::cos(radians) + d * std::sin(radians));
    // Written as a negated test so that it also catches not-a-number, the root of a negative k, as
    // well as zero.
    if (!(std::sqrt(k) > 0.0f)) return Vector3(0.0f);
    // At 45 degrees with gravity 10 and a level target 10 away, k is about 14.14 and the speed
    // comes to 10, the same shot that CalculateBallisticFireAngle finds from the speed.
    const float speed = std::sqrt(1.0f / std::cos(radians)) * std::sqrt(gravity) * d / std::sqrt(k);
    const Vector3 direction = Math::Normalize(flat);
    const Vector3 axis = glm::cross(direction, Math::Up());
    return (Math::AngleAxis(launchAngle, axis) * direction) * speed;
}

Vector3 Ballistics::CalculateBallisticFireVectorFromAngle(const Vector3& firePosition,
                                                          const Vector3& targetPosition, float launchAngle) {
    return CalculateBallisticFireVectorFromAngle(firePosition, targetPosition, launchAngle, WorldGravity());
}

float Ballistics::CalculateBallisticFlightTime(const Vector3& firePosition, const Vector3& targetPosition,
                                               float launchSpeed, float fireAngle, float gravity) {
    const float radians = fireAngle * Math::kDeg2Rad;
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    const float h = firePosition.y - targetPosition.y;
    const float v = launchSpeed;
    // The arc passes the target's height at two moments, this root before and after its top. If
    // the top is lower than the target, the root and the returned time are not-a-number.
    const float r = std::sqrt(2.0f * gravity * h + v * v * s * s);
    const float t1 = v * s / gravity - r / gravity;
    const float t2 = v * s / gravity + r / gravity;
    // A target level with the muzzle or below it is met only on the way down. At speed 10, 45
    // degrees and gravity 10 on level ground, t1 is 0 and t2 about 1.41 seconds, which covers 10
    // units.
    if (t1 <= 0.0f) return t2;
    // Both roots lie ahead: take the one whose horizontal travel matches the distance.
    const float d = Math::Magnitude(Horizontal(firePosition, targetPosition));
    const float miss1 = std::fabs(v * c * t1 - d);
    const float miss2 = std::fabs(v * c * t2 - d);
    return miss1 < miss2 ? t1 : t2;
}

float Ballistics::CalculateBallisticFlightTime(const Vector3& firePosition, const Vector3& targetPosition,
                                               float launchSpeed, float fireAngle) {
    return CalculateBallisticFlightTime(firePosition, targetPosition, launchSpeed, fireAngle, WorldGravity());
}

Vector3 Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(
    const Vector3& firePosition, const Vector3& targetPosition, const Vector3& targetVelocity,
    float launchSpeed, BallisticArcHeight arcHeight, float gravity, int precision) {
    // Fewer than two passes are treated as a request for no lead at all, unlike in the linear
    // version, where a single pass already leads the target.
    if (precision < 2) return targetPosition;
    Vector3 point = targetPosition;
    for (int i = 0; i < precision; ++i) {
        const float angle = CalculateBallisticFireAngle(firePosition, point, launchSpeed, arcHeight, gravity);
        const float t = CalculateBallisticFlightTime(firePosition, point, launchSpeed, angle, gravity);
        // Checked on every pass, before the bad time can spread into the point: the target may
        // start within reach and be predicted out of it.
        if (std::isnan(angle) || std::isnan(t)) return Vector3(0.0f);
        point = targetPosition + targetVelocity * t;
    }
    return point;
}

Vector3 Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(
    const Vector3& firePosition, const Vector3& targetPosition, const Vector3& targetVelocity,
    float launchSpeed, BallisticArcHeight arcHeight, int precision) {
    return CalculateBallisticLeadingTargetPointWithSpeed(firePosition, targetPosition, targetVelocity,
                                                         launchSpeed, arcHeight, WorldGravity(), precision);
}

Vector3 Ballistics::CalculateBallisticLeadingTargetPointWithAngle(
    const Vector3& firePosition, const Vector3& targetPosition, const Vector3& targetVelocity,
    float launchAngle, BallisticArcHeight /*arcHeight*/, float gravity, int precision) {
    // A fixed angle leaves one arc: the preference has nothing to choose between.
    if (precision < 2) return targetPosition;
    Vector3 point = targetPosition;
    for (int i = 0; i < precision; ++i) {
        const Vector3 fire = CalculateBallisticFireVectorFromAngle(firePosition, point, launchAngle, gravity);
        const float v = Math::Magnitude(fire);
        const float t = CalculateBallisticFlightTime(firePosition, point, v, launchAngle, gravity);
        // For a target above the line of the launch angle, the speed is 0 rather than
        // not-a-number. The flight time then takes the root of a negative number, and that is the
        // test that stops the loop.
        if (std::isnan(v) || std::isnan(t)) return Vector3(0.0f);
        point = targetPosition + targetVelocity * t;
    }
    return point;
}

Vector3 Ballistics::CalculateBallisticLeadingTargetPointWithAngle(
    const Vector3& firePosition, const Vector3& targetPosition, const Vector3& targetVelocity,
    float launchAngle, BallisticArcHeight arcHeight, int precision) {
    return CalculateBallisticLeadingTargetPointWithAngle(firePosition, targetPosition, targetVelocity,
                                                         launchAngle, arcHeight, WorldGravity(), precision);
}

}  // namespace Rampart
