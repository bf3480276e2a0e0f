/*
 * Gives physics tests short helpers to build objects, step the world and record contacts. Listen
 * adds a ContactLog to an object and points it at the fixture's `lines`, so callbacks from several
 * objects land in one list in the order they arrive. Steps advances frames of 0.02 s, so fifty of
 * them make one second.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "support/world_fixture.h"

namespace Testing {

// Writes every contact callback its object receives into a shared list, as "object verb other".
class ContactLog : public Platform::Component {
public:
    // Null until Listen sets it; without it no text is written, but collisions are still stored.
    std::vector<std::string>* lines = nullptr;
    std::vector<Platform::Collision> collisions;

    void OnTriggerEnter(Platform::Collider& other) override { Write("enters", other); }
    void OnTriggerExit(Platform::Collider& other) override { Write("exits", other); }
    // The only callback that fills `collisions`; triggers leave just text. The end of a collision
    // is not logged, so a body that lifts off adds no line.
    void OnCollisionEnter(const Platform::Collision& c) override {
        collisions.push_back(c);
        Write("hits", *c.collider);
    }

private:
    void Write(const char* verb, Platform::Collider& other) {
        if (lines) lines->push_back(name() + " " + verb + " " + other.name());
    }
};

class PhysicsTest : public WorldTest {
protected:
    Platform::PhysicsWorld& physics() { return world->System<Platform::PhysicsWorld>(); }

    Platform::SceneObject* At(const std::string& name, const Platform::Vector3& position,
                              Platform::SceneObject* parent = nullptr) {
        Platform::SceneObject* o = Make(name, parent);
        o->transform()->SetPosition(position);
        return o;
    }
    Platform::BoxCollider* Box(Platform::SceneObject* o, const Platform::Vector3& size,
                               bool trigger = false) {
        auto* c = o->Add<Platform::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return c;
    }
    Platform::SphereCollider* Sphere(Platform::SceneObject* o, float radius, bool trigger = false) {
        auto* c = o->Add<Platform::SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }
    Platform::RigidBody* Kinematic(Platform::SceneObject* o) {
        auto* b = o->Add<Platform::RigidBody>();
        // Such a body is not moved by gravity or contacts; the test moves it through its transform
        // between steps.
        b->isKinematic = true;
        return b;
    }
    ContactLog* Listen(Platform::SceneObject* o) {
        auto* l = o->Add<ContactLog>();
        l->lines = &lines;
        return l;
    }
    // A fresh world within a test, for tables of cases.
    void Restart() {
        // The world goes first, so that anything written to the list while it is torn down is
        // cleared as well. Object, collider and log pointers from before must not be used
        // afterwards, and members that a derived fixture adds are not reset here.
        world.reset();
        lines.clear();
        WorldTest::SetUp();
    }
    // One physics step per frame.
    void Steps(int n) { Frames(n, 0.02f); }

    std::vector<std::string> lines;
};

}  // namespace Testing
