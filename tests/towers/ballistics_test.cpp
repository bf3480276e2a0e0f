/*
 * Checks the free functions that aim shots: launch angles, flight times, fire vectors and lead
 * points, for arcs under gravity and for straight flight. They hold no state, so the tests need no
 * world, and many results are checked by feeding one function's output into another or by working
 * out the flight by hand. A target out of reach shows as NaN where an angle is returned and as the
 * zero vector where a vector is.
 */
#include "towers/ballistics.h"

#include <cmath>

#include <gtest/gtest.h>

namespace Rampart {
namespace {

using Platform::Vector3;
// Passed to each ballistic call, so the expected numbers rest on this value and not on a default.
constexpr float kG = 9.81f;

// One row of the angle table. The shot starts at the origin, so the target is also the offset to
// cover.
struct AngleCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    Vector3 target;
    float speed;
    BallisticArcHeight arc;
    float expectedDegrees;  // NaN: no solution
};

class BallisticFireAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(BallisticFireAngle, MatchesTable) {
    const AngleCase& c = GetParam();
    const float angle = Ballistics::CalculateBallisticFireAngle(Vector3(0.0f), c.target, c.speed, c.arc, kG);
    // NaN compares unequal to everything, itself included, so EXPECT_NEAR could not accept a
    // missing solution.
    if (std::isnan(c.expectedDegrees))
        EXPECT_TRUE(std::isnan(angle)) << angle;
    else
        EXPECT_NEAR(angle, c.expectedDegrees, 0.05f);
}

const float kNaN = std::nanf("");

// For the level rows sin(2a) = 9.81 * 10 / 20^2 = 0.245, which gives about 7.1 degrees and its
// complement 82.9. At speed 10 the longest level range is 100 / 9.81, about 10.2 units, so 100 has
// no solution, whichever arc is asked for. With no horizontal distance the angle is vertical: a
// target below is hit by firing down on the low arc, or up and letting the shot fall back on the
// high one.
INSTANTIATE_TEST_SUITE_P(
    Table, BallisticFireAngle,
    ::testing::Values(
        AngleCase{"LevelHigh", {10, 0, 0}, 20, BallisticArcHeight::UseHigh, 82.93f},
        AngleCase{"LevelLow", {10, 0, 0}, 20, BallisticArcHeight::UseLow, 7.07f},
        AngleCase{"LevelPreferLow", {0, 0, 10}, 20, BallisticArcHeight::PreferLow, 7.07f},
        AngleCase{"LevelPreferHigh", {0, 0, 10}, 20, BallisticArcHeight::PreferHigh, 82.93f},
        AngleCase{"OutOfReachHigh", {100, 0, 0}, 10, BallisticArcHeight::UseHigh, kNaN},
        AngleCase{"OutOfReachLow", {100, 0, 0}, 10, BallisticArcHeight::UseLow, kNaN},
        AngleCase{"OutOfReachPreferHigh", {100, 0, 0}, 10, BallisticArcHeight::PreferHigh, kNaN},
        AngleCase{"OutOfReachPreferLow", {100, 0, 0}, 10, BallisticArcHeight::PreferLow, kNaN},
        AngleCase{"StraightAboveHigh", {0, 5, 0}, 20, BallisticArcHeight::UseHigh, 90.0f},
        AngleCase{"StraightAboveLow", {0, 5, 0}, 20, BallisticArcHeight::UseLow, 90.0f},
        AngleCase{"StraightBelowLow", {0, -5, 0}, 20, BallisticArcHeight::UseLow, -90.0f},
        AngleCase{"StraightBelowPreferHigh", {0, -5, 0}, 20, BallisticArcHeight::PreferHigh, 90.0f}),
    [](const ::testing::TestParamInfo<AngleCase>& p) { return std::string(p.param.name); });

TEST(Ballistics, FlightTimeOfTheLowLevelArc) {
    const Vector3 target(10, 0, 0);
    const float low =
        Ballistics::CalculateBallisticFireAngle(Vector3(0.0f), target, 20, BallisticArcHeight::UseLow, kG);
    // The horizontal speed is 20 * cos(7.1), about 19.85, and 10 units at that speed take 0.504 s.
    EXPECT_NEAR(Ballistics::CalculateBallisticFlightTime(Vector3(0.0f), target, 20, low, kG), 0.504f, 0.002f);
    // The horizontal travel of the chosen time reaches the target.
    const float t = Ballistics::CalculateBallisticFlightTime(Vector3(0.0f), target, 20, 7.07f, kG);
    EXPECT_NEAR(20.0f * std::cos(7.07f * Platform::Math::kDeg2Rad) * t, 10.0f, 0.05f);
}

TEST(Ballistics, FireVectorsTiltUpwardsAndLandOnTheTarget) {
    const Vector3 start(1, 2, 3);
    const Vector3 target(7, 2, -5);  // 10 units away, same height
    const Vector3 fromSpeed = Ballistics::CalculateBallisticFireVectorFromVelocity(
        start, target, 20, BallisticArcHeight::UseLow, kG);
    EXPECT_NEAR(Platform::Math::Magnitude(fromSpeed), 20.0f, 1e-3f);
    EXPECT_GT(fromSpeed.y, 0.0f);
    // Integrate the arc: it comes down at the target.
    const float t = 2.0f * fromSpeed.y / kG;
    const Vector3 landing = start + Vector3(fromSpeed.x, 0, fromSpeed.z) * t;
    EXPECT_NEAR(landing.x, target.x, 0.01f);
    EXPECT_NEAR(landing.z, target.z, 0.01f);

    const Vector3 fromAngle = Ballistics::CalculateBallisticFireVectorFromAngle(start, target, 45, kG);
    EXPECT_NEAR(Platform::Math::Magnitude(fromAngle), std::sqrt(10.0f * kG), 1e-3f);  // range formula at 45°
    // At 45 degrees the upward and the horizontal speed are equal.
    EXPECT_NEAR(fromAngle.y, Platform::Math::Magnitude(Vector3(fromAngle.x, 0, fromAngle.z)), 1e-3f);

    // The offset grows to (96, 0, -8), while speed 5 carries about 2.5 units on the level.
    EXPECT_EQ(Ballistics::CalculateBallisticFireVectorFromVelocity(start, target + Vector3(90, 0, 0), 5,
                                                                   BallisticArcHeight::PreferLow, kG),
              Vector3(0.0f));
}

TEST(Ballistics, LinearShots) {
    EXPECT_NEAR(Ballistics::CalculateLinearFlightTime(Vector3(0.0f), {0, 0, 10}, 5, 0), 2.0f, 1e-5f);
    // 10 = 0 t + 5 t^2 / 2 -> t = 2
    EXPECT_NEAR(Ballistics::CalculateLinearFlightTime(Vector3(0.0f), {0, 0, 10}, 0, 5), 2.0f, 1e-5f);
    // A zero speed still yields a tiny vector towards the target, so the direction is not lost.
    EXPECT_EQ(Ballistics::CalculateLinearFireVector(Vector3(0.0f), {0, 0, 10}, 0), Vector3(0, 0, 0.001f));
    // The offset has length 5 and is scaled to length 10.
    EXPECT_EQ(Ballistics::CalculateLinearFireVector(Vector3(0.0f), {3, 0, 4}, 10), Vector3(6, 0, 8));

    const Vector3 target(0, 0, 10);
    EXPECT_EQ(Ballistics::CalculateLinearLeadingTargetPoint(Vector3(0.0f), target, Vector3(0.0f), 10, 0, 2),
              target);
    // With no passes even a moving target is not led.
    EXPECT_EQ(Ballistics::CalculateLinearLeadingTargetPoint(Vector3(0.0f), target, {1, 0, 0}, 10, 0, 0),
              target);
    // One pass leads by one flight time to the current position.
    EXPECT_NEAR(Ballistics::CalculateLinearLeadingTargetPoint(Vector3(0.0f), target, {1, 0, 0}, 10, 0, 1).x,
                1.0f, 1e-5f);
}

TEST(Ballistics, BallisticLeadingPoints) {
    const Vector3 target(10, 0, 0);
    const Vector3 velocity(0, 0, 2);
    // A single pass cannot lead: the target itself.
    EXPECT_EQ(Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(Vector3(0.0f), target, velocity, 20,
                                                                        BallisticArcHeight::UseLow, kG, 1),
              target);
    const Vector3 led = Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(
        Vector3(0.0f), target, velocity, 20, BallisticArcHeight::UseLow, kG, 4);
    // The target moves along z alone, so the lead must leave x as it was.
    EXPECT_NEAR(led.x, 10.0f, 1e-5f);
    // The lead converges on the point the target reaches during the shell's flight to it.
    const float angle =
        Ballistics::CalculateBallisticFireAngle(Vector3(0.0f), led, 20, BallisticArcHeight::UseLow, kG);
    EXPECT_NEAR(led.z, 2.0f * Ballistics::CalculateBallisticFlightTime(Vector3(0.0f), led, 20, angle, kG),
                1e-3f);
    // The flight to the unmoved target takes 0.504 s, which at 2 units a second is already 1.008;
    // the led point lies a little further off.
    EXPECT_GT(led.z, 1.0f);
    // Out of reach: the zero vector.
    EXPECT_EQ(Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(
                  Vector3(0.0f), {200, 0, 0}, velocity, 10, BallisticArcHeight::PreferHigh, kG, 4),
              Vector3(0.0f));
    const Vector3 ledByAngle = Ballistics::CalculateBallisticLeadingTargetPointWithAngle(
        Vector3(0.0f), target, velocity, 45, BallisticArcHeight::UseHigh, kG, 4);
    // With a fixed angle the speed depends on the distance, so it is worked out again for the led
    // point before the flight time is compared.
    const float speed = Platform::Math::Magnitude(
        Ballistics::CalculateBallisticFireVectorFromAngle(Vector3(0.0f), ledByAngle, 45, kG));
    EXPECT_NEAR(ledByAngle.z,
                2.0f * Ballistics::CalculateBallisticFlightTime(Vector3(0.0f), ledByAngle, speed, 45, kG),
                1e-3f);
    EXPECT_GT(ledByAngle.z, 2.8f);  // a 45° arc over 10 units flies for about 1.43 s
}

}  // namespace
}  // namespace Rampart
