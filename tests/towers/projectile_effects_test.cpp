// Trailing effects on pooled projectiles: the effect rides with its shot and, when the shot goes
// back to its pool, either goes back with it or lingers on its own timer first.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/pool_manager.h"
#include "core/poolable.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "support/world_fixture.h"
#include "towers/linear_projectile.h"
#include "towers/poolable_effect.h"
#include "towers/projectile_effect.h"
#include "towers/self_destroy_timer.h"

namespace Rampart {
namespace {

using Platform::SceneObject;
using Platform::Vector3;

// An eighth of a second is exact in binary, so four frames add up to exactly 0.5 s and a timer
// ends on a known frame.
constexpr float k_Frame = 0.125f;

// Builds shot and effect templates and a world with a pool manager. Templates are owned here and
// not by the world, so the copies' sources stay valid while the world lives.
class ProjectileEffectsTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Made here so that a test that restarts its world through TearDown and SetUp gets a
        // manager belonging to the new one.
        pools = Make("pools")->Add<PoolManager>();
        Frames(1);
    }

    // A trail: live sparks and a streak, plus a system switched off in the template and one on an
    // inactive part, which the effect must leave alone.
    SceneObject* EffectTemplate(float lingerTime) {
        auto root = SceneObject::CreateInert("trail");
        root->Add<PoolableEffect>()->initialPoolCapacity = 1;
        // Without a linger time there is no timer at all, which is the case where the effect
        // returns at once.
        if (lingerTime > 0.0f) root->Add<SelfDestroyTimer>()->time = lingerTime;
        root->AddInertChild("sparks")->Add<Platform::ParticleSystem>();
        root->AddInertChild("smoke")->Add<Platform::ParticleSystem>()->emission.enabled = false;
        root->AddInertChild("streak")->Add<Platform::TrailRenderer>();
        SceneObject* spare = root->AddInertChild("spare");
        spare->Add<Platform::ParticleSystem>();
        spare->SetActive(false);
        return Keep(std::move(root));
    }
    SceneObject* ShotTemplate(SceneObject* effect) {
        auto root = SceneObject::CreateInert("shot");
        root->Add<Poolable>()->initialPoolCapacity = 2;
        // Without gravity the shot flies straight on at its start speed.
        root->Add<Platform::RigidBody>()->SetUseGravity(false);
        root->Add<LinearProjectile>()->startSpeed = 8.0f;
        root->Add<ProjectileEffect>()->effectPrefab = effect;
        return Keep(std::move(root));
    }
    // Takes ownership and hands back a plain pointer. That pointer stays valid as the vector
    // grows, since only the owning pointers move.
    SceneObject* Keep(std::unique_ptr<SceneObject> o) {
        templates.push_back(std::move(o));
        return templates.back().get();
    }
    static Platform::ParticleSystem* System(SceneObject* effect, const char* part) {
        // Inactive parts are included, so this finds the spare system and also the parts of an
        // effect that is back in its pool.
        for (auto* s : effect->GetAllInChildren<Platform::ParticleSystem>(true))
            if (s->name() == part) return s;
        return nullptr;
    }
    // Every effect copy the pool made.
    std::vector<SceneObject*> EffectCopies() const {
        std::vector<SceneObject*> copies;
        // Pooled, inactive copies count too, so a second copy could not go unnoticed.
        for (auto* e : world->FindAll<PoolableEffect>(true))
            copies.push_back(e->sceneObject());
        return copies;
    }

    PoolManager* pools = nullptr;
    std::vector<std::unique_ptr<SceneObject>> templates;
};

TEST_F(ProjectileEffectsTest, TheEffectRidesWithItsShotAndReturnsAtOnceOrAfterLingering) {
    for (float linger : {0.0f, 0.5f}) {
        SCOPED_TRACE(linger);
        // A fresh world for each linger time, or copies from the first round would be counted in
        // the second.
        TearDown();
        SetUp();
        SceneObject* shotTemplate = ShotTemplate(EffectTemplate(linger));
        int deaths = 0;

        // The second use shows that a returned effect is switched on again and can go through the
        // whole cycle once more.
        for (int use = 0; use < 2; ++use) {
            SCOPED_TRACE(use);
            SceneObject* shot = Poolable::TryGetPoolable(shotTemplate);
            ASSERT_NE(shot, nullptr);
            shot->Get<LinearProjectile>()->FireInDirection({1, 2, 3}, {1, 0, 0});

            const std::vector<SceneObject*> copies = EffectCopies();
            ASSERT_EQ(copies.size(), 1u) << "one effect, reused";
            SceneObject* effect = copies[0];
            EXPECT_TRUE(effect->activeInHierarchy());
            EXPECT_EQ(effect->transform()->parent(), nullptr) << "taken off the pool manager";
            EXPECT_EQ(effect->transform()->position(), Vector3(1, 2, 3));
            EXPECT_LT(Platform::Math::Angle(effect->transform()->rotation(), shot->transform()->rotation()),
                      0.01f);
            // Absent in the round without lingering.
            if (auto* timer = effect->Get<SelfDestroyTimer>()) {
                EXPECT_FALSE(timer->enabled()) << "no countdown while the shot flies";
            }
            EXPECT_TRUE(System(effect, "sparks")->emission.enabled);
            EXPECT_TRUE(effect->GetInChildren<Platform::TrailRenderer>(true)->enabled());
            EXPECT_FALSE(System(effect, "smoke")->emission.enabled) << "not one of the effect's systems";

            // Half a second at speed 8 covers 4 units from x = 1, so the shot should be near 5;
            // the bound leaves room for a step.
            Frames(4, k_Frame);
            EXPECT_GT(shot->transform()->position().x, 4.0f);
            EXPECT_EQ(effect->transform()->position(), shot->transform()->position()) << "it follows";
            // Noted before pooling, as the shot's transform no longer tells where the flight ended
            // once it is back in the pool.
            const Vector3 whereTheShotEnded = shot->transform()->position();

            Poolable::TryPool(shot);
            if (linger > 0.0f) {
                EXPECT_TRUE(effect->activeInHierarchy()) << "it lingers";
                EXPECT_TRUE(effect->Get<SelfDestroyTimer>()->enabled());
                EXPECT_TRUE(System(effect, "sparks")->isStopped());
                effect->Get<SelfDestroyTimer>()->death.AddListener([&deaths] { ++deaths; });
                // Three frames make 0.375 s of the 0.5 s linger time; the fourth completes it.
                Frames(3, k_Frame);
                EXPECT_TRUE(effect->activeInHierarchy());
                EXPECT_EQ(effect->transform()->position(), whereTheShotEnded) << "it no longer follows";
                Frames(1, k_Frame);
                EXPECT_EQ(deaths, use + 1);
                // The same copy serves the next use. A listener left on it would count that death
                // twice, giving 3 where 2 is expected.
                effect->Get<SelfDestroyTimer>()->death.RemoveAllListeners();
            }
            // Without lingering no frame has run since TryPool, so the effect must have gone back
            // within that call.
            EXPECT_FALSE(effect->activeSelf()) << "back in its pool";
            EXPECT_EQ(effect->transform()->parent(), pools->transform());
            EXPECT_FALSE(System(effect, "sparks")->emission.enabled) << "switched off while pooled";
            EXPECT_FALSE(effect->GetInChildren<Platform::TrailRenderer>(true)->enabled());
            EXPECT_TRUE(System(effect, "spare")->emission.enabled) << "not one of the effect's systems";
        }
    }
}

// Follows one pooled copy through an interrupted period and then through a second use.
TEST_F(ProjectileEffectsTest, ASelfDestroyTimerCountsAFullPeriodFromEachEnabling) {
    auto root = SceneObject::CreateInert("spark");
    root->Add<Poolable>()->initialPoolCapacity = 1;
    root->Add<SelfDestroyTimer>()->time = 0.5f;
    SceneObject* sparkTemplate = Keep(std::move(root));
    int deaths = 0;

    SceneObject* spark = Poolable::TryGetPoolable(sparkTemplate);
    auto* timer = spark->Get<SelfDestroyTimer>();
    timer->death.AddListener([&deaths] { ++deaths; });
    // Half the period passes before the timer is disabled.
    Frames(2, k_Frame);
    timer->SetEnabled(false);
    Frames(4, k_Frame);
    EXPECT_TRUE(spark->activeSelf()) << "a disabled timer does not count";
    timer->SetEnabled(true);
    // Had the timer resumed from its 0.25 s, it would have ended on the second of these frames.
    Frames(3, k_Frame);
    EXPECT_TRUE(spark->activeSelf()) << "enabling started the period over";
    EXPECT_EQ(deaths, 0);
    Frames(1, k_Frame);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(spark->activeSelf());

    // The same copy comes back with its listener still attached, so its next death is counted as
    // well.
    ASSERT_EQ(Poolable::TryGetPoolable(sparkTemplate), spark);
    Frames(3, k_Frame);
    EXPECT_TRUE(spark->activeSelf()) << "a reused copy gets a full period";
    // Ten more frames are 1.25 s, enough for further periods, yet the pooled copy must not die
    // again.
    Frames(10, k_Frame);
    EXPECT_EQ(deaths, 2) << "once per period";
    EXPECT_FALSE(spark->activeSelf());
}

}  // namespace
}  // namespace Rampart
