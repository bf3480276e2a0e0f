#pragma once

#include "platform/render/particle_system.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Rampart {

// Chooses the phone variant of a particle effect.
class MobileParticleSelector : public Platform::Component {
public:
    // Whether the game runs with the phone variants; phones and tablets are the game's targets.
    static inline bool s_UseMobileParticles = true;

    Platform::Ref<Platform::ParticleSystem> defaultParticles;
    Platform::Ref<Platform::ParticleSystem> mobileParticles;

    void OnCreate() override;
};

}  // namespace Rampart
