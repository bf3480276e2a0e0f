#include "towers/homing_launcher.h"

#include "platform/scene/log.h"
#include "platform/scene/reflection.h"
#include "towers/ballistics.h"
#include "towers/homing_linear_projectile.h"

namespace Rampart {

using Platform::Vector3;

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

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::HomingLauncher) {
    type.Base<Rampart::Launcher>().Field("fireParticleSystem", &Self::fireParticleSystem);
}
