/*
 * Starts an instant-hit attack: it moves the attack object to the muzzle, hands it the enemy and
 * plays the firing effect towards that enemy.
 */
#include "towers/hitscan_launcher.h"

#include "platform/scene/reflection.h"
#include "towers/hitscan_attack.h"

namespace Rampart {

using Platform::Vector3;

void HitscanLauncher::Launch(Targetable* enemy, Platform::SceneObject* attack,
                             Platform::Transform* firingPoint) {
    if (!attack || !enemy || !firingPoint) return;
    auto* hitscan = attack->Get<HitscanAttack>();
    if (!hitscan) return;
    hitscan->transform()->SetPosition(firingPoint->position());
    hitscan->AttackEnemy(firingPoint->position(), enemy);
    // Aims at the enemy's present position, with no lead, because nothing has to travel there.
    PlayParticles(fireParticleSystem.Get(), firingPoint->position(), enemy->position());
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::HitscanLauncher) {
    type.Base<Rampart::Launcher>().Field("fireParticleSystem", &Self::fireParticleSystem);
}
