// Registration of the physics types: what content configures on colliders and rigid bodies.

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh.h"
#include "platform/scene/reflection.h"

PLATFORM_REFLECT(Platform::Collider) {
    type.Abstract().Property("isTrigger", &Self::isTrigger, &Self::SetTrigger);
}

PLATFORM_REFLECT(Platform::BoxCollider) {
    type.Base<Platform::Collider>()
        .Property("center", &Self::center, &Self::SetCenter)
        .Property("size", &Self::size, &Self::SetSize);
}

PLATFORM_REFLECT(Platform::SphereCollider) {
    type.Base<Platform::Collider>()
        .Property("center", &Self::center, &Self::SetCenter)
        .Property("radius", &Self::radius, &Self::SetRadius);
}

PLATFORM_REFLECT(Platform::CapsuleCollider) {
    type.Base<Platform::Collider>()
        .Property("center", &Self::center, &Self::SetCenter)
        .Property("radius", &Self::radius, &Self::SetRadius)
        .Property("height", &Self::height, &Self::SetHeight)
        .Property("axis", &Self::axis, &Self::SetAxis);
}

PLATFORM_REFLECT(Platform::MeshCollider) {
    type.Base<Platform::Collider>().Property("sharedMesh", &Self::sharedMesh, &Self::SetSharedMesh);
}

PLATFORM_REFLECT(Platform::RigidBody) {
    type.Property("mass", &Self::mass, &Self::SetMass)
        .Property("useGravity", &Self::useGravity, &Self::SetUseGravity)
        .Property("isKinematic", &Self::isKinematic, &Self::SetKinematic)
        .Property("linearDamping", &Self::linearDamping, &Self::SetLinearDamping)
        .Property("angularDamping", &Self::angularDamping, &Self::SetAngularDamping)
        .Property("maxAngularSpeed", &Self::maxAngularSpeed, &Self::SetMaxAngularSpeed)
        .Property("continuousCollision", &Self::continuousCollision, &Self::SetContinuousCollision);
}
