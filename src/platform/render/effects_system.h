#pragma once

#include <cstdint>

#include "platform/render/live_list.h"
#include "platform/scene/world_system.h"

namespace Platform {

class World;
class ParticleSystem;
class TrailRenderer;

// Steps the enabled particle systems and trails once a frame, after the late updates, so that
// what the window draws matches the frame's final placements. In the order they were enabled.
class EffectsSystem final : public IWorldSystem {
public:
    explicit EffectsSystem(World& world) : m_world(world) {}

    void LateFrame() override;

    void Add(ParticleSystem* system) { m_particles.Add(system); }
    void Remove(ParticleSystem* system) { m_particles.Remove(system); }
    void Add(TrailRenderer* trail) { m_trails.Add(trail); }
    void Remove(TrailRenderer* trail) { m_trails.Remove(trail); }
    std::size_t particleSystemCount() const { return m_particles.size(); }

    // A different seed for each particle system of the run that does not set its own.
    uint32_t NextSeed();

private:
    World& m_world;
    LiveList<ParticleSystem> m_particles;
    LiveList<TrailRenderer> m_trails;
    uint32_t m_seeds = 0;
};

}  // namespace Platform
