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

// Fires missiles that steer to the enemy, aimed first at where it is heading.
class HomingLauncher : public Launcher {
public:
    Platform::Ref<Platform::ParticleSystem> fireParticleSystem;

    using Launcher::Launch;
    void Launch(Targetable* enemy, Platform::SceneObject* attack, Platform::Transform* firingPoint) override;
};

// Starts instant attacks that strike the enemy after their own short delay.
class HitscanLauncher : public Launcher {
public:
    Platform::Ref<Platform::ParticleSystem> fireParticleSystem;

    using Launcher::Launch;
    void Launch(Targetable* enemy, Platform::SceneObject* attack, Platform::Transform* firingPoint) override;
};

}  // namespace Rampart
