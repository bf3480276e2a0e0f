#include "platform/render/effects_system.h"

#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/world.h"

namespace Platform {

void EffectsSystem::LateFrame() {
    const Clock& c = m_world.clock();
    m_particles.ForEach(
        [&](ParticleSystem& p) { p.Step(p.main.useUnscaledTime ? c.unscaledDeltaTime : c.deltaTime); });
    m_trails.ForEach([&](TrailRenderer& t) { t.Step(c.time); });
}

uint32_t EffectsSystem::NextSeed() {
    // Spread consecutive counts over the whole range (a multiplicative hash).
    return (++m_seeds) * 2654435761u;
}

}  // namespace Platform
