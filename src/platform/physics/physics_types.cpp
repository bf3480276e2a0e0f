// Registration of the physics components, so that scenes and templates can carry them.
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/reflection.h"

PLATFORM_REFLECT(Platform::Collider) {
    type.Field("isTrigger", &Self::isTrigger);
}

PLATFORM_REFLECT(Platform::BoxCollider) {
    type.Base<Platform::Collider>().Field("center", &Self::center).Field("size", &Self::size);
}

PLATFORM_REFLECT(Platform::SphereCollider) {
    type.Base<Platform::Collider>().Field("center", &Self::center).Field("radius", &Self::radius);
}

PLATFORM_REFLECT(Platform::CapsuleCollider) {
    type.Base<Platform::Collider>()
        .Field("center", &Self::center)
        .Field("radius", &Self::radius)
        .Field("height", &Self::height)
        .Field("axis", &Self::axis);
}

// The mesh itself is made in code (or by a mesh asset's loader); content sets the flags.
PLATFORM_REFLECT(Platform::MeshCollider) {
    type.Base<Platform::Collider>();
}

PLATFORM_REFLECT(Platform::RigidBody) {
    type.Field("mass", &Self::mass)
        .Field("useGravity", &Self::useGravity)
        .Field("isKinematic", &Self::isKinematic)
        .Field("linearDamping", &Self::linearDamping)
        .Field("angularDamping", &Self::angularDamping)
        .Field("maxAngularSpeed", &Self::maxAngularSpeed)
        .Field("continuousCollision", &Self::continuousCollision);
}
