#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace Platform {

// A named object in a scene (or, inert, in a template): a transform, components in order and
// owned children.
class SceneObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31, named in the project settings

    // A scene object of the current world's active scene.
    static SceneObject* Create(const std::string& name, Transform* parent = nullptr);
    // An inert object: hooks never run on it or its components (template prototypes).
    static std::unique_ptr<SceneObject> CreateInert(const std::string& name);
    // A child of an inert object, owned by it.
    SceneObject* AddInertChild(const std::string& name);

    ~SceneObject() override;

    Transform* transform() const { return m_transform; }
    World* world() const { return m_world; }
    bool isInert() const { return m_world == nullptr; }
    SceneObject* parent() const { return m_parent; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return m_children; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    bool isDestroyed() const { return m_destroyed; }
    std::string DisplayName() const override { return name; }
    // Path of names from the root, separated by '/'.
    std::string Path() const;

    template <class T>
    T* Add() {
        auto c = std::make_unique<T>();
        T* p = c.get();
        AddComponent(std::move(c));
        return p;
    }
    // Adds a component made elsewhere (a type registry's factory); runs its hooks if due.
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* Get() const {
        // Most lookups name a concrete type: an exact type match is far cheaper than a cast.
        if constexpr (std::is_same_v<T, Transform>) {
            return m_transform;
        } else {
            // The transform is always first and never the answer here.
            const std::size_t n = m_components.size();
            if constexpr (!std::is_abstract_v<T>) {
                for (std::size_t i = 1; i < n; ++i) {
                    Component& c = *m_components[i];
                    if (typeid(c) == typeid(T)) return static_cast<T*>(&c);
                }
                if constexpr (std::is_final_v<T>) return nullptr;
            }
            for (std::size_t i = 1; i < n; ++i)
                if (auto* p = dynamic_cast<T*>(m_components[i].get())) return p;
            return nullptr;
        }
    }
    template <class T>
    void GetAll(std::vector<T*>& out) const {
        for (const auto& c : m_components)
            if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> out;
        GetAll(out);
        return out;
    }
    // Self first, then the children depth first. Inactive objects count only when asked.
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy && !isInert()) return nullptr;
        if (T* p = Get<T>()) return p;
        for (const auto& child : m_children)
            if (T* p = child->GetInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy && !isInert()) return;
        GetAll(out);
        for (const auto& child : m_children)
            child->GetAllInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetAllInChildren(out, includeInactive);
        return out;
    }
    // Self first, then each parent up to the root.
    template <class T>
    T* GetInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->m_parent) {
            if (!includeInactive && !o->m_activeInHierarchy && !o->isInert()) continue;
            if (T* p = o->Get<T>()) return p;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    // Index of a component in this object's list, or -1.
    int IndexOf(const Component* c) const;

private:
    friend class World;
    friend class Transform;
    friend class Component;
    explicit SceneObject(World* world, std::string name);

    void SetParentInternal(SceneObject* parent, int siblingIndex);
    void RefreshActive();
    // The one place the parent changes: the transforms' links follow it.
    void LinkParent(SceneObject* parent);

    World* m_world = nullptr;
    SceneObject* m_parent = nullptr;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroyed = false;
    bool m_destroyPending = false;
    bool m_keepAcrossLoads = false;
};

template <class T>
T* Component::Get() const {
    return m_object ? m_object->Get<T>() : nullptr;
}
template <class T>
T* Component::GetInChildren(bool includeInactive) const {
    return m_object ? m_object->GetInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetInParent(bool includeInactive) const {
    return m_object ? m_object->GetInParent<T>(includeInactive) : nullptr;
}

}  // namespace Platform
