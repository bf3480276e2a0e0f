// The shipped level's looks answer play: turrets recoil as their towers fire, units flinch when
// the shots land, and a struck keep shakes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/hit_flinch.h"
#include "actors/player_home_base.h"
#include "actors/walk_bob.h"
#include "platform/scene/asset_library.h"
#include "platform/scene/instantiate.h"
#include "support/shipped_level_fixture.h"
#include "towers/attack_affector.h"
#include "towers/recoil.h"
#include "towers/tower.h"
#include "towers/tower_library.h"
#include "towers/tower_placement_grid.h"

using namespace Rampart;

namespace {

class LevelLooksTest : public Testing::ShippedLevelTest {};

// Towers are instantiated and initialized directly, without the interface or a purchase, so that
// one of each kind stands whatever the starting money allows.
TEST_F(LevelLooksTest, TurretsRecoilUnitsFlinchAndBobAndAStruckKeepShakes) {
    auto* library = world->System<Platform::AssetLibrary>().Load<TowerLibrary>("towers/library");
    ASSERT_NE(library, nullptr);
    auto grids = world->FindAll<TowerPlacementGrid>();
    ASSERT_EQ(grids.size(), 1u);
    // The loop is capped so that an intro that never ends fails the assertion after it instead of
    // hanging the test.
    for (int i = 0; i < 200 && level->levelState() == LevelState::Intro; ++i)
        world->Frame(k_Frame);
    ASSERT_EQ(level->levelState(), LevelState::Building);

    // Every aiming tower kind, each with its recoil wired to its own affector.
    const std::vector<std::string> kinds{"Bolt Tower", "Cannon Tower", "Rocket Tower"};
    // The three towers go to (0, 0), (0, 2) and (0, 4), two rows apart in one column.
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        Tower* tower = Platform::Instantiate((*library)[kinds[i]]);
        tower->Initialize(grids[0], {0, static_cast<int>(2 * i)});
    }
    auto recoils = world->FindAll<Recoil>();
    ASSERT_EQ(recoils.size(), kinds.size());
    for (Recoil* r : recoils)
        ASSERT_NE(r->affector.Get(), nullptr) << r->sceneObject()->name;

    level->BuildingCompleted();
    std::vector<Recoil*> kicked;
    bool flinched = false, bobbed = false;
    // Recoil, flinch and bob come and go, so they are sampled after every frame, for 3600 frames
    // at most. A recoil is added to the list once, which lets its size be compared with the number
    // of turrets.
    for (int i = 0; i < 60 * 60 && !level->isGameOver(); ++i) {
        world->Frame(k_Frame);
        for (Recoil* r : recoils)
            if (r->offset() > 0.0f && std::find(kicked.begin(), kicked.end(), r) == kicked.end())
                kicked.push_back(r);
        // Home bases carry a HitFlinch too; leaving them out means that a struck keep cannot pass
        // for a flinching unit. The search is repeated each frame because units appear during
        // play.
        for (HitFlinch* f : world->FindAll<HitFlinch>())
            flinched = flinched || (f->strength() > 0.0f && f->damageable.Get() &&
                                    !f->damageable->sceneObject()->Get<PlayerHomeBase>());
        for (WalkBob* b : world->FindAll<WalkBob>())
            bobbed = bobbed || b->lift() > 0.0f;
    }
    EXPECT_EQ(kicked.size(), recoils.size()) << "every turret recoiled at least once";
    EXPECT_TRUE(flinched);
    EXPECT_TRUE(bobbed);

    // Each keep listens to its own base.
    auto bases = world->FindAll<PlayerHomeBase>();
    ASSERT_EQ(bases.size(), 2u);
    for (PlayerHomeBase* base : bases) {
        HitFlinch* keep = nullptr;
        for (HitFlinch* f : world->FindAll<HitFlinch>())
            if (f->damageable.Get() == base) keep = f;
        ASSERT_NE(keep, nullptr) << base->sceneObject()->name;
        // The strength must be 0 before the hit and 1 straight after it with no frame run between,
        // so the damage itself sets it off.
        EXPECT_FLOAT_EQ(keep->strength(), 0.0f);
        base->TakeDamage(1.0f, base->position(), nullptr);
        EXPECT_FLOAT_EQ(keep->strength(), 1.0f);
    }
}

}  // namespace
