// How a targetter turns its turret: towards the target within the pitch limits, yaw only for a
// flat turret, and an idle sweep that levels the pitch once the target is gone.

#include <gtest/gtest.h>

#include <cmath>

#include "actors/targetable.h"
#include "target_fixture.h"
#include "towers/targetter.h"

namespace Rampart {
namespace {

using Platform::SceneObject;
using Platform::Vector3;

class TargetterAimTest : public Testing::TargetTest {
protected:
    // A targetter at the origin with a 50 m range and a turret that may look 30° up and 20° down.
    Targetter* Turret(bool yawOnly) {
        Platform::World::ConstructionScope scope(*world);
        SceneObject* o = At("tower", Vector3(0.0f));
        auto* targetter = o->Add<Targetter>();
        targetter->attachedCollider = Sphere(o, 50.0f, true);
        targetter->turret = At("turret", Vector3(0.0f), o)->transform();
        targetter->turretXRotationRange = {-30.0f, 20.0f};
        targetter->onlyYTurretRotation = yawOnly;
        targetter->idleWaitTime = 0.5f;
        targetter->idleCorrectionTime = 1.0f;
        targetter->idleRotationSpeed = 40.0f;
        return targetter;
    }
    Targetable* Target(const Vector3& at) { return TargetTest::Target("target", at, 0.5f); }
    // The turret's pitch (up is negative) and yaw, in degrees.
    static float Pitch(Targetter* t) { return Targetter::Wrap180(t->turret->eulerAngles().x); }
    static float Yaw(Targetter* t) { return t->turret->eulerAngles().y; }
};

TEST_F(TargetterAimTest, TheTurretFacesItsTargetWithinItsPitchLimits) {
    const float tan10 = std::tan(glm::radians(10.0f)), tan20 = std::tan(glm::radians(20.0f));
    struct Case {
        const char* what;
        bool yawOnly;
        Vector3 target;
        float pitch;
        float yaw;
    };
    const Case cases[] = {
        {"level ahead", false, {0, 0, 10}, 0, 0},
        {"above, within the limit", false, {0, 10 * tan20, 10}, -20, 0},
        {"far above: held at the upper limit", false, {0, 10, 10}, -30, 0},
        {"below on the right, within the limit", false, {10, -10 * tan10, 0}, 10, 90},
        {"far below behind: held at the lower limit", false, {0, -10, -10}, 20, 180},
        {"yaw-only turret, target above", true, {0, 10, 10}, 0, 0},
        {"yaw-only turret, target below on the left", true, {-10, -5, 0}, 0, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Targetter* targetter = Turret(c.yawOnly);
        Targetable* target = Target(c.target);
        Steps(2);
        ASSERT_EQ(targetter->GetTarget(), target);
        EXPECT_NEAR(Pitch(targetter), c.pitch, 0.05f);
        EXPECT_NEAR(std::fmod(Yaw(targetter) - c.yaw + 540.0f, 360.0f) - 180.0f, 0.0f, 0.05f);
    }
}

TEST_F(TargetterAimTest, WithoutATargetItWaitsThenSweepsWhileThePitchEasesBackToLevel) {
    Targetter* targetter = Turret(false);
    Targetable* target = Target({0, 10, 10});
    Steps(2);
    ASSERT_NEAR(Pitch(targetter), -30.0f, 0.05f);
    target->Remove();
    Steps(1);
    ASSERT_EQ(targetter->GetTarget(), nullptr);

    // Still for the wait time.
    const Platform::Quaternion held = targetter->turret->rotation();
    Steps(24);
    EXPECT_EQ(targetter->turret->rotation(), held);

    // Then a steady spin about the vertical at no more than the idle speed, the pitch coming
    // back to level without overshooting.
    Steps(2);
    float previousPitch = Pitch(targetter), previousYaw = Yaw(targetter);
    float spin = 0.0f;
    for (int frame = 0; frame < 150; ++frame) {
        Steps(1);
        const float pitch = Pitch(targetter);
        EXPECT_LE(previousPitch, pitch + 1e-4f);
        EXPECT_LE(pitch, 1e-4f);
        const float turned = std::fmod(Yaw(targetter) - previousYaw + 540.0f, 360.0f) - 180.0f;
        if (frame == 0) spin = turned;
        EXPECT_NEAR(turned, spin, 1e-2f);
        previousPitch = pitch;
        previousYaw = Yaw(targetter);
    }
    EXPECT_NEAR(previousPitch, 0.0f, 0.01f);
    EXPECT_GT(std::fabs(spin), 0.0f);
    EXPECT_LE(std::fabs(spin), 40.0f * 0.02f + 1e-4f);
}

}  // namespace
}  // namespace Rampart
