/*
 * Looks up the object and transform of a collision's other collider, giving null when there is
 * none.
 */
#include "platform/physics/collision.h"

#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace Platform {

SceneObject* Collision::sceneObject() const {
    return collider ? collider->sceneObject() : nullptr;
}
Transform* Collision::transform() const {
    return collider ? collider->transform() : nullptr;
}

}  // namespace Platform
