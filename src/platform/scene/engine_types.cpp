// Registration of the engine's own types: the bases every component and asset type derives
// from, the transform's placement and the scene object's methods for configured events.

#include "platform/scene/reflection.h"
#include "platform/scene/transform.h"

PLATFORM_REFLECT(Platform::Component) {
    type.Abstract().Property("enabled", &Self::enabled, &Self::SetEnabled);
}

// The transform's placement is local, relative to its parent. Every object has exactly one, made
// with the object: content never makes another.
PLATFORM_REFLECT(Platform::Transform) {
    type.Base<void>()
        .Abstract()
        .Property("position", &Self::localPosition, &Self::SetLocalPosition)
        .Property("rotation", &Self::localRotation, &Self::SetLocalRotation)
        .Property("scale", &Self::localScale, &Self::SetLocalScale);
}

PLATFORM_REFLECT(Platform::SceneObject) {
    type.Method("SetActive", &Self::SetActive);
}

PLATFORM_REFLECT(Platform::Asset) {
    type.Abstract();
}

namespace Platform {

std::string Asset::TypeName() const {
    return RegisteredTypeName(*this);
}

}  // namespace Platform
