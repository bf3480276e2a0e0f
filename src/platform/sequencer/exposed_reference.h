#pragma once

#include <string>

#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"

namespace Platform {

// Resolves exposed names to scene objects: the director that builds a cutscene graph.
class IExposedPropertyTable {
public:
    virtual ~IExposedPropertyTable() = default;
    // The object set under the name, or null when nothing (or something destroyed) is.
    virtual Object* GetReferenceValue(const std::string& exposedName) const = 0;
};

// A reference from an asset (which cannot point into a scene) to a scene object: a name that
// the director playing the asset maps to an object of its scene.
struct ExposedReference {
    std::string exposedName;

    bool IsSet() const { return !exposedName.empty(); }
    // The named object as a T: the object itself, or the T on it when a scene object or another
    // component of that object is set. Null when unset, unresolved or of no such kind.
    template <class T>
    T* Resolve(const IExposedPropertyTable& table) const;
};

// A scene object or component taken as a T: itself, or the first T on its scene object.
template <class T>
T* ObjectAs(Object* object) {
    if (!object) return nullptr;
    if (T* direct = dynamic_cast<T*>(object)) return direct;
    SceneObject* owner = dynamic_cast<SceneObject*>(object);
    if (!owner)
        if (Component* c = dynamic_cast<Component*>(object)) owner = c->sceneObject();
    if (!owner) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>)
        return owner;
    else if constexpr (std::is_base_of_v<Component, T>)
        return owner->Get<T>();
    else
        return nullptr;
}

template <class T>
T* ExposedReference::Resolve(const IExposedPropertyTable& table) const {
    if (!IsSet()) return nullptr;
    return ObjectAs<T>(table.GetReferenceValue(exposedName));
}

}  // namespace Platform
