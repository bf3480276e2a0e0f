#pragma once

#include "platform/render/particle_system.h"
#include "towers/launcher.h"

namespace Rampart {

class HomingLinearProjectile;

// A homing missile ready to fire: the attack's missile, the firing point and the point that leads
// the enemy.
struct HomingShot {
    HomingLinearProjectile* missile = nullptr;
    Platform::Vector3 start{0.0f}, leadPoint{0.0f};
};
// Aims a homing attack at an enemy; an empty shot (missile null) when an argument is missing or
// the attack carries no missile (logged).
HomingShot AimHomingShot(Targetable* enemy, Platform::SceneObject* attack, Platform::Transform* firingPoint);

// Fires missiles that steer to the enemy, aimed first at where it is heading.
class HomingLauncher : public Launcher {
public:
    Platform::Ref<Platform::ParticleSystem> fireParticleSystem;

    using Launcher::Launch;
    void Launch(Targetable* enemy, Platform::SceneObject* attack, Platform::Transform* firingPoint) override;
};

}  // namespace Rampart
