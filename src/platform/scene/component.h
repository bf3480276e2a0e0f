#pragma once

#include <cstdint>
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
    // The per-frame hooks, each with its own list in the world.
    enum class Hook : uint8_t { Update = 0, FixedUpdate = 1, LateUpdate = 2 };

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

    // A component with nothing to do puts a per-frame hook to sleep: the engine then does not
    // touch it in that hook's loop until it is woken. It keeps its place in the creation order,
    // so a woken hook runs where it always ran; woken during the loop by a component that runs
    // before it, it runs in that same loop. Sleep outlasts disabling and deactivation (pooled
    // objects keep it); a component wakes itself from its own event handlers.
    void SetHookAwake(Hook hook, bool awake);
    bool hookAwake(Hook hook) const { return (m_asleep & HookBit(hook)) == 0; }

private:
    friend class SceneObject;
    friend class World;

    static uint8_t HookBit(Hook hook) { return static_cast<uint8_t>(1u << static_cast<unsigned>(hook)); }

    SceneObject* m_object = nullptr;
    Transform* m_transform = nullptr;  // the object's, kept here to save a lookup per call
    bool m_enabled = true;
    bool m_created = false;  // OnCreate has run
    bool m_live = false;     // OnEnable has run and OnDisable has not since
    bool m_started = false;  // OnStart has run
    bool m_destroying = false;
    bool m_startQueued = false;
    uint8_t m_asleep = 0;              // a bit per Hook put to sleep
    int m_hookSlot[3] = {-1, -1, -1};  // positions in the world's per-hook lists, by Hook
    uint64_t m_order = 0;              // creation order
};

}  // namespace Platform
