/*
 * Plays one busy random scene twice and requires both transcripts to be identical. Record restarts
 * the world, builds the scene, steps it for 200 frames and returns the callbacks followed by the
 * final placements as text. It does not seed Random itself, so the runs can agree only if the
 * numbers start from the same point after each Restart.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "physics_fixture.h"
#include "platform/scene/random.h"

namespace {

using namespace Platform;
using Testing::PhysicsTest;

class DeterminismTest : public PhysicsTest {
protected:
    // Bodies tumble onto a floor among trigger zones while a kinematic sweeper pushes through them;
    // returns every callback with its frame, then every final placement to the last bit.
    std::vector<std::string> Record() {
        Restart();
        SceneObject* floor = At("floor", Vector3(0, -0.5f, 0));
        Box(floor, Vector3(20, 1, 20));
        for (int i = 0; i < 3; ++i) {
            SceneObject* zone =
                At("zone" + std::to_string(i), Vector3(static_cast<float>(i) * 3 - 3, 0.5f, 0));
            Box(zone, Vector3(2.0f), true);
            Listen(zone);
        }
        std::vector<SceneObject*> bodies;
        for (int i = 0; i < 8; ++i) {
            // C++ leaves the order in which these three arguments are drawn to the compiler. Both
            // runs share the same code, so they still agree, but a transcript should not be
            // compared across compilers.
            SceneObject* o = At(
                "body" + std::to_string(i),
                Vector3(Random::Range(-4.0f, 4.0f), Random::Range(1.0f, 4.0f), Random::Range(-1.0f, 1.0f)));
            o->transform()->SetEulerAngles(
                Vector3(Random::Range(0.0f, 90.0f), Random::Range(0.0f, 90.0f), 0));
            if (i % 2)
                Sphere(o, 0.3f);
            else
                Box(o, Vector3(0.5f));
            auto* b = o->Add<RigidBody>();
            b->SetVelocity(Vector3(Random::Range(-1.0f, 1.0f), 0, Random::Range(-1.0f, 1.0f)));
            Listen(o);
            bodies.push_back(o);
        }
        SceneObject* sweeper = At("sweeper", Vector3(-6, 0.5f, 0));
        Box(sweeper, Vector3(0.5f, 1, 3));
        Kinematic(sweeper);
        Listen(sweeper);
        std::vector<std::string> out;
        for (int frame = 0; frame < 200; ++frame) {
            // Over 200 frames this carries the sweeper 12 m, from x = -6 to 6, through the zones
            // at -3, 0 and 3.
            sweeper->transform()->Translate(Vector3(0.06f, 0, 0), Space::World);
            // Marks where this frame's lines begin, so that only the new ones get its number.
            const std::size_t before = lines.size();
            Steps(1);
            for (std::size_t k = before; k < lines.size(); ++k)
                out.push_back(std::to_string(frame) + " " + lines[k]);
        }
        for (SceneObject* o : bodies) {
            const Vector3 p = o->transform()->position();
            const Quaternion q = o->transform()->rotation();
            char text[160];
            // %a prints a float in hexadecimal without rounding, so equal text means equal values;
            // a decimal format could hide a difference in the last bits.
            std::snprintf(text, sizeof text, "%s %a %a %a %a %a %a %a", o->name.c_str(), p.x, p.y, p.z, q.w,
                          q.x, q.y, q.z);
            out.push_back(text);
        }
        return out;
    }
};

TEST_F(DeterminismTest, SameSeedAndStepsRepeatExactly) {
    const std::vector<std::string> first = Record();
    const std::vector<std::string> second = Record();
    // The scenario is lively enough to mean something.
    EXPECT_GT(first.size(), 40u);
    EXPECT_EQ(first, second);
}

}  // namespace
