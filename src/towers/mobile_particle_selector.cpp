/*
 * Picks one of two particle objects at creation, by a flag shared by all selectors, so the flag
 * must be set before they are created.
 */
#include "towers/mobile_particle_selector.h"

#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"

namespace Rampart {

void MobileParticleSelector::OnCreate() {
    if (!s_UseMobileParticles) return;
    Platform::ParticleSystem* mobile = mobileParticles.Get();
    Platform::ParticleSystem* fallback = defaultParticles.Get();
    // When both references sit on the same object, it must stay active.
    if (fallback)
        fallback->sceneObject()->SetActive(mobile && fallback->sceneObject() == mobile->sceneObject());
    if (mobile) mobile->sceneObject()->SetActive(true);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::MobileParticleSelector) {
    type.Field("defaultParticles", &Self::defaultParticles).Field("mobileParticles", &Self::mobileParticles);
}
