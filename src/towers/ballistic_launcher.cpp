/*
 * Turns an attack order into a ballistic shot: it predicts where the moving enemy will be, fires
 * the shell from the muzzle at that point, then has the shell ignore the level's environment
 * colliders and plays the firing effect. The shell's own fire mode decides whether speed or angle
 * is held fixed, so the prediction and the shot work from the same settings.
 */
#include "towers/ballistic_launcher.h"

#include "level/level_manager.h"
#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "platform/scene/world.h"
#include "towers/ballistic_projectile.h"
#include "towers/ballistics.h"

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
    // Has to follow FireAtPoint, because firing empties the shell's list of ignored colliders; any
    // registered earlier would drop off it and not be restored when the ignore time ends.
    if (LevelManager* manager = LevelManager::instance())
        shell->IgnoreCollision(manager->environmentColliders);
    PlayParticles(fireParticleSystem.Get(), start, point);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::BallisticLauncher) {
    type.Base<Rampart::Launcher>().Field("fireParticleSystem", &Self::fireParticleSystem);
}
