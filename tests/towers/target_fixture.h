#pragma once

// A physics world with targets for towers: kinematic boxes with health that shots can hurt.

#include <string>

#include "actors/damage_collider.h"
#include "actors/targetable.h"
#include "platform/physics/physics_fixture.h"

namespace Testing {

class TargetTest : public PhysicsTest {
protected:
    Rampart::Targetable* Target(const std::string& name, const Platform::Vector3& at, float size = 1.0f,
                                float health = 100.0f) {
        Platform::SceneObject* o = At(name, at);
        Box(o, Platform::Vector3(size));
        Kinematic(o);
        auto* t = o->Add<Rampart::Targetable>();
        t->configuration.SetMaxHealth(health);
        t->configuration.Init();
        o->Add<Rampart::DamageCollider>();  // hits reach its health
        return t;
    }
};

}  // namespace Testing
