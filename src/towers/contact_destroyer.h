#pragma once

#include "platform/physics/collider.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Rampart {

// Returns a projectile to its pool on impact or once it has fallen out of the world.
class ContactDestroyer : public Platform::Component {
public:
    float yDestroyPoint = -50.0f;

    void ReturnToPool();
    void OnCreate() override;
    void OnUpdate() override;
    void OnCollisionEnter(const Platform::Collision& collision) override;

private:
    Platform::Ref<Platform::Collider> m_AttachedCollider;
};

}  // namespace Rampart
