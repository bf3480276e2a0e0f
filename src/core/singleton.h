#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace Rampart {

// A component type reachable through one static slot per concrete type. A later duplicate
// destroys its whole scene object at the end of the frame; its own creation steps still run once.
// Derived types run the base OnCreate/OnDestroy first.
template <class T>
class Singleton : public Platform::Component {
public:
    static T* instance() { return s_instance.Get(); }
    static bool instanceExists() { return static_cast<bool>(s_instance); }

    void OnCreate() override {
        if (instanceExists()) {
            if (Platform::World* w = world()) w->Destroy(sceneObject());
            return;
        }
        s_instance = static_cast<T*>(this);
    }

    void OnDestroy() override {
        if (s_instance.Get() == static_cast<T*>(this)) s_instance.Reset();
    }

protected:
    static void SetInstance(T* value) { s_instance = value; }

private:
    static inline Platform::Ref<T> s_instance;
};

// A singleton whose scene object survives scene loads.
template <class T>
class PersistentSingleton : public Singleton<T> {
public:
    void OnCreate() override {
        Singleton<T>::OnCreate();
        if (Platform::World* w = this->world()) w->KeepAcrossLoads(this->sceneObject());
    }
};

}  // namespace Rampart
