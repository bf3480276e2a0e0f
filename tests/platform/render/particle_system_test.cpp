/*
 * Drives particle systems through a test world and checks counts, states and particle values after
 * a known number of fixed steps. MakeSystem builds each system with a one-second life, no speed
 * and ten particles a second, and the tests then override what they need. Time moves only through
 * Frame and Frames, so expected counts follow from steps times step length. Play, Stop, Clear,
 * Emit and SetTime act between frames, and their effects on the state flags are read back at once.
 */
#include <gtest/gtest.h>

#include "platform/render/effects_system.h"
#include "platform/render/particle_system.h"
#include "support/world_fixture.h"

using namespace Platform;

namespace {

class ParticleSystemTest : public Testing::WorldTest {
protected:
    // A system configured before its hooks run; it does not play by itself unless asked.
    ParticleSystem* MakeSystem(const char* name, SceneObject* parent = nullptr, bool playOnAwake = false) {
        SceneObject* o = Make(name, parent);
        // Holds back the new component's hooks while the fields below are set. Without it,
        // playOnAwake would be read before this function had assigned it. The scope ends on
        // return, so callers get a system that has already woken.
        World::ConstructionScope scope(*world);
        auto* ps = o->Add<ParticleSystem>();
        ps->main.playOnAwake = playOnAwake;
        ps->main.startLifetime = 1.0f;
        ps->main.startSpeed = 0.0f;
        ps->emission.rateOverTime = 10.0f;
        return ps;
    }
};

TEST_F(ParticleSystemTest, PlayStopAndClearReachChildrenOnlyWhenAsked) {
    ParticleSystem* parent = MakeSystem("parent");
    ParticleSystem* child = MakeSystem("child", parent->sceneObject());

    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    // The parent is already playing here; the call must still pass on to the child.
    parent->Play(true);
    EXPECT_TRUE(child->isPlaying());

    Frames(10, 0.05f);  // half a second at 10 per second
    EXPECT_EQ(parent->particleCount(), 5);
    EXPECT_EQ(child->particleCount(), 5);

    parent->Clear(false);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 5);
    EXPECT_TRUE(parent->isPlaying()) << "clearing does not stop";

    parent->Stop(true);  // stop emitting: the particles live out their lives
    // An explicit Stop ends isPlaying at once, even though live particles remain; IsAlive is what
    // tells that they do.
    EXPECT_FALSE(child->isPlaying());
    EXPECT_FALSE(child->isEmitting());
    EXPECT_TRUE(child->IsAlive());
    Frames(2, 0.05f);
    EXPECT_EQ(parent->particleCount(), 0) << "nothing new after the stop";
    EXPECT_EQ(child->particleCount(), 5);
    // The last particle was born by 0.5 s and lives 1 s, so it is gone by 1.5 s. The clock now
    // stands at 0.5 + 0.1 + 1.0 = 1.6 s.
    Frames(20, 0.05f);
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_FALSE(parent->IsAlive(true));

    parent->Play(true);
    Frames(4, 0.05f);
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(ParticleSystemTest, EmissionSwitchBurstsAndTheCycleEnd) {
    constexpr float dt = 1.0f / 16.0f;  // exact in binary, so cycle times land exactly
    ParticleSystem* ps = MakeSystem("ps");
    ps->main.duration = 1.0f;
    ps->main.looping = false;
    ps->main.startLifetime = 0.3f;
    ps->emission.bursts = {{0.0f, 3}, {0.5f, 7}, {1.0f, 2}};
    ps->emission.enabled = false;
    ps->Play();
    Frames(5, dt);
    EXPECT_EQ(ps->particleCount(), 0) << "emission off makes nothing";
    EXPECT_TRUE(ps->isEmitting());

    ps->emission.enabled = true;
    ps->emission.rateOverTime = 0.0f;
    // The clock ran on while emission was off, so it goes back to 0 to make the first burst due
    // again.
    ps->SetTime(0.0f);
    world->Frame(dt);
    EXPECT_EQ(ps->particleCount(), 3) << "the burst at 0";
    // Eight frames have covered 0 to 0.5 s. A burst due exactly at a frame's end waits for the
    // next frame, which is why 7 particles appear one frame later.
    Frames(7, dt);  // up to 0.5 s: the first three have died, the next burst is not due yet
    EXPECT_EQ(ps->particleCount(), 0);
    world->Frame(dt);
    EXPECT_EQ(ps->particleCount(), 7);
    // The seven particles born at 0.5 s die around 0.8 s, so the count of 2 comes from the last
    // burst alone.
    Frames(8, dt);  // the cycle ends at 1 s: the burst at the end fires, emission ends
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "still playing while particles live";
    EXPECT_EQ(ps->particleCount(), 2);
    // A life of 0.3 s ends within five frames of 1/16 s (0.3125 s); six frames leave room. Once
    // the last particle dies, the finished cycle turns into the stopped state by itself.
    Frames(6, dt);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, TimeStartColourAndDeactivation) {
    ParticleSystem* ps = MakeSystem("ps", nullptr, true);
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    // Set before the first frame, so no particle has yet been born with another colour.
    ps->main.startColor = Color(0.2f, 0.4f, 0.6f, 1.0f);
    Frames(10, 0.1f);
    EXPECT_NEAR(ps->time(), 1.0f, 1e-4f);
    ASSERT_GT(ps->particleCount(), 0);
    EXPECT_EQ(ps->particles()[0].color, Color(0.2f, 0.4f, 0.6f, 1.0f));

    ps->SetTime(0.0f);
    EXPECT_EQ(ps->time(), 0.0f);
    // NaN would spread through every later addition to the clock, so it is refused and the old
    // time stays.
    ps->SetTime(std::nanf(""));
    EXPECT_TRUE(Log::Contains("ParticleSystem time must be a finite number"));
    EXPECT_EQ(ps->time(), 0.0f);

    ps->sceneObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    Frames(3, 0.1f);
    EXPECT_EQ(ps->particleCount(), 0) << "an inactive system does not simulate";
    ps->sceneObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake again";
}

TEST_F(ParticleSystemTest, SimulationMovesAndFadesParticles) {
    ParticleSystem* ps = MakeSystem("ps");
    ps->transform()->SetPosition({10, 0, 0});
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->main.startSpeed = 2.0f;
    ps->main.startLifetime = 2.0f;
    ps->main.gravityModifier = 1.0f;
    // A point shape adds no offset of its own, so the start position is exactly the system's.
    ps->shape.type = ParticleShapeType::Point;
    // With no steady emission, the single particle from Emit is the one at index 0 throughout.
    ps->emission.rateOverTime = 0.0f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.end = Color(1, 1, 1, 0);
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.end = 0.0f;
    ps->Play();
    ps->Emit(1);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_EQ(ps->particles()[0].position, Vector3(10, 0, 0)) << "world space: starts at the system";

    Frames(10, 0.1f);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.position.x, 10.0f, 1e-4f);
    EXPECT_NEAR(p.position.z, 2.0f, 1e-3f) << "along +z at the start speed";
    // With the usual 9.81 m/s², one second of fall is about 4.9 m. Steps of 0.1 s shift that by up
    // to about 0.5 m either way, depending on whether speed or position is updated first, so the
    // limit is loose.
    EXPECT_LT(p.position.y, -4.0f) << "gravity pulls it down";
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f) << "half its life: half faded";
    EXPECT_NEAR(p.size, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesAndTheCapHolds) {
    auto run = [&](const char* name, uint32_t seed) {
        ParticleSystem* ps = MakeSystem(name);
        ps->randomSeed = seed;
        ps->shape.type = ParticleShapeType::Sphere;
        // Both the direction from the sphere and the speed from this range are random, so equal
        // velocities mean that the same random sequence was drawn.
        ps->main.startSpeed = FloatRange(1.0f, 3.0f);
        ps->main.maxParticles = 4;
        ps->Play();
        ps->Emit(10);
        return ps;
    };
    ParticleSystem* a = run("a", 77);
    ParticleSystem* b = run("b", 77);
    ParticleSystem* c = run("c", 78);
    ASSERT_EQ(a->particleCount(), 4) << "no more than maxParticles";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
    EXPECT_NE(a->particles()[0].velocity, c->particles()[0].velocity);
}

}  // namespace
