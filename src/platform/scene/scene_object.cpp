/*
 * Builds, moves and tears down the tree of scene objects. An object owns its components and
 * children through unique pointers, while its parent, world and transform are plain pointers. A
 * null world marks an object as inert, and AddComponent and SetActive then notify nobody. Parent
 * changes go through LinkParent, which keeps the transforms' own links in step, and a change of
 * activity goes through RefreshActive, which hands it to the world.
 */
#include "platform/scene/scene_object.h"

#include <algorithm>

#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace Platform {

SceneObject::SceneObject(World* world, std::string n) : name(std::move(n)), m_world(world) {
    // The transform becomes component 0 by hand; the loops in Get start at index 1 and rely on
    // that place.
    auto t = std::unique_ptr<Transform>(new Transform());
    m_transform = t.get();
    t->m_object = this;
    t->m_transform = m_transform;
    t->m_created = true;
    m_components.push_back(std::move(t));
}

SceneObject::~SceneObject() {
    // Children first so that nothing outlives its parent's memory.
    m_children.clear();
    // This object's transform goes only now, because each child's transform unlinks itself from it
    // while being destroyed.
    m_components.clear();
}

SceneObject* SceneObject::Create(const std::string& name, Transform* parent) {
    return World::Current().CreateObject(name, parent);
}

std::unique_ptr<SceneObject> SceneObject::CreateInert(const std::string& name) {
    return std::unique_ptr<SceneObject>(new SceneObject(nullptr, name));
}

SceneObject* SceneObject::AddInertChild(const std::string& childName) {
    if (!isInert()) {
        Log::Error("AddInertChild called on a scene object that is not inert", this);
        return nullptr;
    }
    auto child = std::unique_ptr<SceneObject>(new SceneObject(nullptr, childName));
    SceneObject* raw = child.get();
    raw->LinkParent(this);
    m_children.push_back(std::move(child));
    return raw;
}

std::string SceneObject::Path() const {
    return m_parent ? m_parent->Path() + "/" + name : name;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (m_destroyed) {
        Log::Error("Cannot add a component to a destroyed scene object", this);
        return nullptr;
    }
    Component* c = component.get();
    c->m_object = this;
    c->m_transform = m_transform;
    m_components.push_back(std::move(component));
    // The world hears of the component last, once it is linked and in the list.
    if (m_world) m_world->OnComponentAdded(c);
    return c;
}

int SceneObject::IndexOf(const Component* c) const {
    for (std::size_t i = 0; i < m_components.size(); ++i)
        if (m_components[i].get() == c) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    // An inert or destroyed object only records the flag; RefreshActive needs a world to report
    // to.
    if (!isInert() && !m_destroyed) RefreshActive();
}

void SceneObject::RefreshActive() {
    // With its own flag on but an inactive parent, an object still counts as inactive.
    bool should = m_activeSelf && (m_parent ? m_parent->m_activeInHierarchy : true);
    if (should == m_activeInHierarchy) return;
    if (should)
        m_world->OnObjectActivated(this);
    else
        m_world->OnObjectDeactivated(this);
}

void SceneObject::LinkParent(SceneObject* parent) {
    m_parent = parent;
    m_transform->LinkParent(parent ? parent->m_transform : nullptr);
}

void SceneObject::SetParentInternal(SceneObject* newParent, int siblingIndex) {
    std::unique_ptr<SceneObject> self;
    auto& from = m_parent ? m_parent->m_children : m_world->m_roots;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    // Ownership is taken out first, so the erase removes an empty pointer and not the object.
    self = std::move(*it);
    from.erase(it);
    auto& to = newParent ? newParent->m_children : m_world->m_roots;
    // The object has already left its old list, so positions count without it: with three others,
    // -1 and 10 both give 3, the end.
    std::size_t at = siblingIndex < 0 ? to.size() : std::min<std::size_t>(siblingIndex, to.size());
    to.insert(to.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
    LinkParent(newParent);
    if (newParent) m_keepAcrossLoads = false;
    m_transform->MarkDirty();
    // The new parent may differ in activity from the old one, so the state is worked out again
    // after linking.
    RefreshActive();
}

}  // namespace Platform
