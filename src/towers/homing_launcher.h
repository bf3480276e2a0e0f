#pragma once

#include "platform/render/particle_system.h"
#include "towers/launcher.h"

namespace Rampart {

// Fires missiles that steer to the enemy, aimed first at where it is heading.
class HomingLauncher : public Launcher {
public:
    Platform::Ref<Platform::ParticleSystem> fireParticleSystem;

    using Launcher::Launch;
    void Launch(Targetable* enemy, Platform::SceneObject* attack, Platform::Transform* firingPoint) override;
};

}  // namespace Rampart
