#pragma once

#include <string>
#include <vector>

#include "platform/scene/object.h"

namespace Platform {

class SceneObject;
class Transform;
class World;
class Collider;
struct Collision;

// Base of everything that sits on a scene object. The engine calls the hooks at fixed moments of
// the frame (see World). Hooks are called only while the component is enabled on an active
// object, except OnDisable and OnDestroy. Overrides never call the base hook: the base versions
// of the per-frame hooks tell the engine that a type has none, so it stops calling them.
class Component : public Object {
public:
    ~Component() override;

    SceneObject* sceneObject() const { return m_object; }
    Transform* transform() const { return m_transform; }
    World* world() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    const std::string& name() const;
    bool CompareTag(const std::string& tag) const;
    std::string DisplayName() const override;
    // The registered type name when there is one, else the C++ type's name.
    virtual std::string TypeName() const;

    template <class T>
    T* Get() const;
    template <class T>
    T* GetInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetInParent(bool includeInactive = false) const;

    // "when created": once, when the object first becomes active, enabled or not.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    // "on its first frame": before the first OnUpdate.
    virtual void OnStart() {}
    virtual void OnUpdate();
    virtual void OnFixedUpdate();
    virtual void OnLateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    bool wasCreated() const { return m_created; }
    bool wasStarted() const { return m_started; }

private:
    friend class SceneObject;
    friend class World;

    SceneObject* m_object = nullptr;
    Transform* m_transform = nullptr;  // the object's, kept here to save a lookup per call
    bool m_enabled = true;
    bool m_created = false;  // OnCreate has run
    bool m_live = false;     // OnEnable has run and OnDisable has not since
    bool m_started = false;  // OnStart has run
    bool m_destroying = false;
    bool m_startQueued = false;
    int m_updateSlot = -1;  // positions in the world's per-hook lists
    int m_fixedSlot = -1;
    int m_lateSlot = -1;
    uint64_t m_order = 0;  // creation order
};

}  // namespace Platform
