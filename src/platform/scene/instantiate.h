#pragma once

#include <memory>
#include <type_traits>

#include "platform/scene/field_copy.h"
#include "platform/scene/math.h"
#include "platform/scene/scene_object.h"

namespace Platform {

// An inert copy of `source` and everything below it (source may be a template or a live object):
// the same names, tags, layers, active flags and placement, a new component of the same
// registered type for each component, and every registered field copied. References that point
// into the copied hierarchy are remapped to the copies; the rest are kept. Unregistered fields
// keep the values the new components were constructed with. `remap` receives every pair.
// Components of unregistered types cannot be made anew: they are left out, with an error.
std::unique_ptr<SceneObject> CopyHierarchy(const SceneObject& source, ObjectRemap& remap);
// The same, made the last child of an inert object.
SceneObject* CopyHierarchyInto(const SceneObject& source, SceneObject& inertParent, ObjectRemap& remap);

// Copies `original` (a template or a live object) into the current world's scene as a child of
// `parent` (or a root), keeping its local placement; hooks run on the copy, never on the original.
SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr);
// The same, placed at a world position and rotation.
SceneObject* Instantiate(const SceneObject* original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);

// Copies the scene object of a component and returns the matching component of the copy.
Component* InstantiateComponent(const Component* original, const Vector3* position,
                                const Quaternion* rotation, Transform* parent);

template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(const T* original, Transform* parent = nullptr) {
    return static_cast<T*>(InstantiateComponent(original, nullptr, nullptr, parent));
}
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
    return static_cast<T*>(InstantiateComponent(original, &position, &rotation, parent));
}

}  // namespace Platform
