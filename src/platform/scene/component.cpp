/*
 * Holds a component's own state and tells the world when it changes. The setters notify only on a
 * real change, and they reach the world through world(), which is null while the component has no
 * object; a change made then is simply stored.
 */
#include "platform/scene/component.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"

namespace Platform {

Component::~Component() = default;

World* Component::world() const {
    return m_object ? m_object->world() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (World* w = world()) w->OnComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_object && m_object->activeInHierarchy() && !m_destroying;
}

const std::string& Component::name() const {
    // Static, so the reference returned without an object stays valid after the call.
    static const std::string empty;
    return m_object ? m_object->name : empty;
}

bool Component::CompareTag(const std::string& tag) const {
    return m_object && m_object->tag == tag;
}

std::string Component::TypeName() const {
    return RegisteredTypeName(*this);
}

std::string Component::DisplayName() const {
    return name() + " (" + TypeName() + ")";
}

void Component::SetHookAwake(Hook hook, bool awake) {
    const uint8_t before = m_asleep;
    // A set bit means asleep: with Update (1) and LateUpdate (4) asleep the mask is 5, and waking
    // Update gives 5 & ~1 = 4.
    m_asleep = static_cast<uint8_t>(awake ? m_asleep & ~HookBit(hook) : m_asleep | HookBit(hook));
    if (m_asleep == before) return;
    if (World* w = world()) w->OnHookAwakeChanged(this);
}

// The base per-frame hooks run only for types without their own: leave the lists for good.
void Component::OnUpdate() {
    if (World* w = world()) w->RemoveFromHookList(this, Hook::Update);
}
void Component::OnFixedUpdate() {
    if (World* w = world()) w->RemoveFromHookList(this, Hook::FixedUpdate);
}
void Component::OnLateUpdate() {
    if (World* w = world()) w->RemoveFromHookList(this, Hook::LateUpdate);
}

}  // namespace Platform
