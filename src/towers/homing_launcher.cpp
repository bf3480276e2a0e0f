/*
 * Aims and fires homing missiles. AimHomingShot checks the arguments and works out the lead point
 * without changing the missile; Launch then sets the target, fires and plays the particles.
 */
#include "towers/homing_launcher.h"

#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "towers/ballistics.h"
#include "towers/homing_linear_projectile.h"

namespace Rampart {

HomingShot AimHomingShot(Targetable* enemy, Platform::SceneObject* attack, Platform::Transform* firingPoint) {
    HomingShot shot;
    if (!attack || !enemy || !firingPoint) return shot;
    shot.missile = attack->Get<HomingLinearProjectile>();
    if (!shot.missile) {
        Platform::Log::Error("No HomingLinearProjectile attached to attack object");
        return shot;
    }
    shot.start = firingPoint->position();
    // The missile is not moving yet, so the lead is worked out from its start speed and
    // acceleration.
    shot.leadPoint = Ballistics::CalculateLinearLeadingTargetPoint(
        shot.start, enemy->position(), enemy->velocity(), shot.missile->startSpeed,
        shot.missile->acceleration, 2);
    return shot;
}

void HomingLauncher::Launch(Targetable* enemy, Platform::SceneObject* attack,
                            Platform::Transform* firingPoint) {
    const HomingShot shot = AimHomingShot(enemy, attack, firingPoint);
    if (!shot.missile) return;
    // The target has to be set first: FireAtPoint ends in the missile's Fire, which aborts without
    // one.
    shot.missile->SetHomingTarget(enemy);
    shot.missile->FireAtPoint(shot.start, shot.leadPoint);
    PlayParticles(fireParticleSystem.Get(), shot.start, shot.leadPoint);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::HomingLauncher) {
    type.Base<Rampart::Launcher>().Field("fireParticleSystem", &Self::fireParticleSystem);
}
