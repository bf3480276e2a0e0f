/*
 * Switches the particle systems and trails of a pooled effect off and on as one group. OnCreate
 * collects the parts once, and the toggles walk those lists; m_EffectsEnabled makes a repeated
 * call in the same state do nothing. Repool turns the group off, and ProjectileEffect turns it on
 * again when it fires.
 */
#include "towers/poolable_effect.h"

#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"

namespace Rampart {

void PoolableEffect::OnCreate() {
    m_EffectsEnabled = true;
    std::vector<Platform::ParticleSystem*> systems;
    sceneObject()->GetAllInChildren(systems, true);
    // Systems that are not emitting or not active at creation are left out, so TurnOnAllSystems
    // does not start something that was meant to be off.
    for (Platform::ParticleSystem* s : systems)
        if (s->emission.enabled && s->sceneObject()->activeInHierarchy()) m_Systems.emplace_back(s);
    std::vector<Platform::TrailRenderer*> trails;
    sceneObject()->GetAllInChildren(trails, true);
    for (Platform::TrailRenderer* t : trails)
        if (t->enabled() && t->sceneObject()->activeInHierarchy()) m_Trails.emplace_back(t);
}

// Leaves the emission flags, the trails and m_EffectsEnabled alone, so a later TurnOffAllSystems
// still does its full work.
void PoolableEffect::StopAll() {
    for (const auto& s : m_Systems)
        if (Platform::ParticleSystem* system = s.Get()) system->Stop();
}

void PoolableEffect::TurnOffAllSystems() {
    if (!m_EffectsEnabled) return;
    for (const auto& s : m_Systems) {
        if (Platform::ParticleSystem* system = s.Get()) {
            system->Clear();
            system->emission.enabled = false;
        }
    }
    for (const auto& t : m_Trails) {
        if (Platform::TrailRenderer* trail = t.Get()) {
            trail->Clear();
            trail->SetEnabled(false);
        }
    }
    m_EffectsEnabled = false;
}

void PoolableEffect::TurnOnAllSystems() {
    if (m_EffectsEnabled) return;
    for (const auto& s : m_Systems) {
        if (Platform::ParticleSystem* system = s.Get()) {
            system->Clear();
            system->emission.enabled = true;
        }
    }
    for (const auto& t : m_Trails) {
        if (Platform::TrailRenderer* trail = t.Get()) {
            // Clearing before enabling keeps the trail from stretching from its last place to the
            // new one.
            trail->Clear();
            trail->SetEnabled(true);
        }
    }
    m_EffectsEnabled = true;
}

void PoolableEffect::Repool() {
    Poolable::Repool();
    TurnOffAllSystems();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::PoolableEffect) {
    type.Base<Rampart::Poolable>();
}
