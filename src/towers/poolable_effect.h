#pragma once

#include <vector>

#include "core/poolable.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/object.h"

namespace Rampart {

// A pooled effect whose particle systems and trails are switched off while it waits in its pool.
class PoolableEffect : public Poolable {
public:
    void OnCreate() override;
    void StopAll();
    void TurnOffAllSystems();
    void TurnOnAllSystems();
    void Repool() override;
    bool effectsEnabled() const { return m_EffectsEnabled; }

private:
    std::vector<Platform::Ref<Platform::ParticleSystem>> m_Systems;
    std::vector<Platform::Ref<Platform::TrailRenderer>> m_Trails;
    bool m_EffectsEnabled = true;
};

}  // namespace Rampart
