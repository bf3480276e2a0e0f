#include "towers/ballistic_launcher.h"

#include "level/level_manager.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/scene/world.h"
#include "towers/ballistic_projectile.h"
#include "towers/ballistics.h"
#include "towers/hitscan_attack.h"
#include "towers/homing_linear_projectile.h"

namespace Rampart {

using Platform::Vector3;

void BallisticLauncher::Launch(Targetable* enemy, Platform::SceneObject* attack,
                               Platform::Transform* firingPoint) {
    if (!attack || !enemy || !firingPoint) return;
    const Vector3 start = firingPoint->position();
    auto* shell = attack->Get<BallisticProjectile>();
    if (!shell) {
        Platform::Log::Error("No ballistic projectile attached to projectile");
        attack->world()->DestroyImmediate(attack);
        return;
    }
    const float g = Ballistics::WorldGravity();
    const Vector3 point =
        shell->fireMode == BallisticFireMode::UseLaunchAngle
            ? Ballistics::CalculateBallisticLeadingTargetPointWithAngle(
                  start, enemy->position(), enemy->velocity(), shell->firingAngle, shell->arcPreference, g, 4)
            : Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(
                  start, enemy->position(), enemy->velocity(), shell->startSpeed, shell->arcPreference, g, 4);
    shell->FireAtPoint(start, point);
    if (LevelManager* manager = LevelManager::instance())
        shell->IgnoreCollision(manager->environmentColliders);
    PlayParticles(fireParticleSystem.Get(), start, point);
}

void HomingLauncher::Launch(Targetable* enemy, Platform::SceneObject* attack,
                            Platform::Transform* firingPoint) {
    if (!attack || !enemy || !firingPoint) return;
    auto* missile = attack->Get<HomingLinearProjectile>();
    if (!missile) {
        Platform::Log::Error("No HomingLinearProjectile attached to attack object");
        return;
    }
    const Vector3 start = firingPoint->position();
    const Vector3 point = Ballistics::CalculateLinearLeadingTargetPoint(
        start, enemy->position(), enemy->velocity(), missile->startSpeed, missile->acceleration, 2);
    missile->SetHomingTarget(enemy);
    missile->FireAtPoint(start, point);
    PlayParticles(fireParticleSystem.Get(), start, point);
}

void HitscanLauncher::Launch(Targetable* enemy, Platform::SceneObject* attack,
                             Platform::Transform* firingPoint) {
    if (!attack || !enemy || !firingPoint) return;
    auto* hitscan = attack->Get<HitscanAttack>();
    if (!hitscan) return;
    hitscan->transform()->SetPosition(firingPoint->position());
    hitscan->AttackEnemy(firingPoint->position(), enemy);
    PlayParticles(fireParticleSystem.Get(), firingPoint->position(), enemy->position());
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::BallisticLauncher) {
    type.Base<Rampart::Launcher>().Field("fireParticleSystem", &Self::fireParticleSystem);
}

PLATFORM_REFLECT(Rampart::HomingLauncher) {
    type.Base<Rampart::Launcher>().Field("fireParticleSystem", &Self::fireParticleSystem);
}

PLATFORM_REFLECT(Rampart::HitscanLauncher) {
    type.Base<Rampart::Launcher>().Field("fireParticleSystem", &Self::fireParticleSystem);
}
