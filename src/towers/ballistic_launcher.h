#pragma once

#include "platform/render/particle_system.h"
#include "towers/launcher.h"

namespace Rampart {

// Fires ballistic shells at the point where the enemy will be when the shell lands.
class BallisticLauncher : public Launcher {
public:
    Platform::Ref<Platform::ParticleSystem> fireParticleSystem;

    using Launcher::Launch;
    void Launch(Targetable* enemy, Platform::SceneObject* attack, Platform::Transform* firingPoint) override;
};

}  // namespace Rampart
