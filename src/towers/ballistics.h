/*
 * Declares a stateless toolbox that carries a shot from a target to a launch. Lead methods pick
 * the point to aim at, fire-vector methods turn that point into a launch velocity, and the angle
 * and flight-time methods are the steps both build on. A caller should use the same speed or
 * angle, arc preference and gravity for the lead point and the launch, or the shell will fly a
 * different arc from the predicted one.
 */
#pragma once

// Aiming arithmetic for straight and gravity-arced shots, shared by launchers and projectiles.
// Angles are in degrees, positions in world space; gravity is a downward acceleration magnitude
// (positive for ordinary gravity). The overloads without gravity use the world's vertical gravity.

#include "platform/scene/math.h"
#include "towers/ballistic_arc_height.h"

namespace Rampart {

class Ballistics {
public:
    using Vector3 = Platform::Vector3;

    // The result has the length of launchSpeed, save that a speed near zero is replaced by a tiny
    // one.
    static Vector3 CalculateLinearFireVector(const Vector3& firePosition, const Vector3& targetPosition,
                                             float launchSpeed);
    // Assumes the acceleration acts along the line of flight and lasts all the way to the target.
    static float CalculateLinearFlightTime(const Vector3& firePosition, const Vector3& targetPosition,
                                           float launchSpeed, float acceleration);
    // Takes the target's velocity as constant. More precision means more passes of refinement, and
    // zero passes give the target's present position.
    static Vector3 CalculateLinearLeadingTargetPoint(const Vector3& firePosition,
                                                     const Vector3& targetPosition,
                                                     const Vector3& targetVelocity, float launchSpeed,
                                                     float acceleration, int precision);

    // May be not-a-number when the target is out of reach.
    static float CalculateBallisticFireAngle(const Vector3& firePosition, const Vector3& targetPosition,
                                             float launchSpeed, BallisticArcHeight arcHeight, float gravity);
    static float CalculateBallisticFireAngle(const Vector3& firePosition, const Vector3& targetPosition,
                                             float launchSpeed, BallisticArcHeight arcHeight);

    // Gives the zero vector when the speed is too low to reach the target, so callers can test the
    // length instead of looking for not-a-number.
    static Vector3 CalculateBallisticFireVectorFromVelocity(const Vector3& firePosition,
                                                            const Vector3& targetPosition, float launchSpeed,
                                                            BallisticArcHeight arcHeight, float gravity);
    static Vector3 CalculateBallisticFireVectorFromVelocity(const Vector3& firePosition,
                                                            const Vector3& targetPosition, float launchSpeed,
                                                            BallisticArcHeight arcHeight);

    // The length of the result is the speed this angle calls for. It is the zero vector when the
    // target lies too high for the angle at any speed.
    static Vector3 CalculateBallisticFireVectorFromAngle(const Vector3& firePosition,
                                                         const Vector3& targetPosition, float launchAngle,
                                                         float gravity);
    static Vector3 CalculateBallisticFireVectorFromAngle(const Vector3& firePosition,
                                                         const Vector3& targetPosition, float launchAngle);

    // The speed and angle should already belong to an arc that hits the target. The target's
    // ground distance only helps to choose between the rising and the falling pass through its
    // height; it is not checked against the arc.
    static float CalculateBallisticFlightTime(const Vector3& firePosition, const Vector3& targetPosition,
                                              float launchSpeed, float fireAngle, float gravity);
    static float CalculateBallisticFlightTime(const Vector3& firePosition, const Vector3& targetPosition,
                                              float launchSpeed, float fireAngle);

    // The zero vector when no arc reaches the predicted point.
    static Vector3 CalculateBallisticLeadingTargetPointWithSpeed(
        const Vector3& firePosition, const Vector3& targetPosition, const Vector3& targetVelocity,
        float launchSpeed, BallisticArcHeight arcHeight, float gravity, int precision);
    static Vector3 CalculateBallisticLeadingTargetPointWithSpeed(const Vector3& firePosition,
                                                                 const Vector3& targetPosition,
                                                                 const Vector3& targetVelocity,
                                                                 float launchSpeed,
                                                                 BallisticArcHeight arcHeight, int precision);

    // Precision below 2 returns the target's present position. The speed is solved afresh on every
    // pass, as the predicted point moves.
    static Vector3 CalculateBallisticLeadingTargetPointWithAngle(
        const Vector3& firePosition, const Vector3& targetPosition, const Vector3& targetVelocity,
        float launchAngle, BallisticArcHeight arcHeight, float gravity, int precision);
    static Vector3 CalculateBallisticLeadingTargetPointWithAngle(const Vector3& firePosition,
                                                                 const Vector3& targetPosition,
                                                                 const Vector3& targetVelocity,
                                                                 float launchAngle,
                                                                 BallisticArcHeight arcHeight, int precision);

    // The magnitude of the world's vertical gravity.
    static float WorldGravity();
};

}  // namespace Rampart
