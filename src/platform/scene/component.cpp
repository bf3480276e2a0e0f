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

// The base per-frame hooks run only for types without their own: leave the lists for good.
void Component::OnUpdate() {
    if (World* w = world()) w->RemoveFromHookList(this, 0);
}
void Component::OnFixedUpdate() {
    if (World* w = world()) w->RemoveFromHookList(this, 1);
}
void Component::OnLateUpdate() {
    if (World* w = world()) w->RemoveFromHookList(this, 2);
}

}  // namespace Platform
