/*
 * Sends a projectile back to its pool on the first collision or once it drops below yDestroyPoint.
 */
#include "towers/contact_destroyer.h"

#include "core/poolable.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"

namespace Rampart {

void ContactDestroyer::OnCreate() {
    m_AttachedCollider = sceneObject()->Get<Platform::Collider>();
}

void ContactDestroyer::ReturnToPool() {
    // Impact and falling both end here, so an object that is already inactive is left alone rather
    // than pooled again.
    if (!sceneObject()->activeInHierarchy()) return;
    Poolable::TryPool(sceneObject());
}

void ContactDestroyer::OnUpdate() {
    if (transform()->position().y < yDestroyPoint) ReturnToPool();
}

void ContactDestroyer::OnCollisionEnter(const Platform::Collision&) {
    ReturnToPool();
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::ContactDestroyer) {
    type.Field("yDestroyPoint", &Self::yDestroyPoint);
}
