#pragma once

#include "platform/render/particle_system.h"
#include "towers/launcher.h"

namespace Rampart {

// Starts instant attacks that strike the enemy after their own short delay.
class HitscanLauncher : public Launcher {
public:
    Platform::Ref<Platform::ParticleSystem> fireParticleSystem;

    using Launcher::Launch;
    void Launch(Targetable* enemy, Platform::SceneObject* attack, Platform::Transform* firingPoint) override;
};

}  // namespace Rampart
