/*
 * Merges the renderers' world boxes while the object is held at identity, then makes the centre
 * relative to its position.
 */
#include "worldbuilding/local_bounds.h"

#include <vector>

#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Rampart {

Platform::Bounds GetLocalBounds(Platform::Transform& object) {
    const Platform::Quaternion rotation = object.rotation();
    object.SetRotation(Platform::Math::Identity());
    const Platform::Vector3 position = object.position();
    // Starting from a zero-size box at the position means the result includes that point, and an
    // object without renderers yields a zero-size box.
    Platform::Bounds bounds(position, Platform::Vector3(0.0f));
    std::vector<Platform::Renderer*> renderers;
    object.sceneObject()->GetAllInChildren(renderers);
    for (const Platform::Renderer* r : renderers)
        bounds.Encapsulate(r->bounds());
    bounds.center -= position;
    object.SetRotation(rotation);
    return bounds;
}

}  // namespace Rampart
