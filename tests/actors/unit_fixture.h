#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "actors/agent.h"
#include "actors/area_mesh_creator.h"
#include "actors/node.h"
#include "actors/node_selector.h"
#include "core/pool_manager.h"
#include "core/poolable.h"
#include "level/level_manager.h"
#include "platform/nav/nav_fixture.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"

namespace Testing {

// Units on a 60 x 20 m field: nodes with trigger volumes, selectors, unit templates made in code
// and a level manager that counts the units.
class UnitTest : public NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        Ground(60, 20);
    }

    Rampart::Node* NodeAt(const char* name, const Platform::Vector3& position, float volume = 2.0f) {
        Platform::SceneObject* o = Make(name);
        o->transform()->SetPosition(position);
        if (volume > 0.0f) {
            auto* box = o->Add<Platform::BoxCollider>();
            box->size = Platform::Vector3(volume);
            box->isTrigger = true;
        }
        return o->Add<Rampart::Node>();
    }
    // A square area of the given half size on a child of the node, lifted off the ground.
    Rampart::AreaMeshCreator* Area(Rampart::Node* node, float half, float lift = 2.0f) {
        Platform::SceneObject* o = Make("area", node->sceneObject());
        o->transform()->SetLocalPosition({0, lift, 0});
        auto* area = o->Add<Rampart::AreaMeshCreator>();
        area->meshObject =
            Rampart::MeshObject({Rampart::Triangle({-half, 0, -half}, {half, 0, -half}, {half, 0, half}),
                                 Rampart::Triangle({-half, 0, -half}, {half, 0, half}, {-half, 0, half})});
        node->areaMesh = area;
        return area;
    }
    template <class Selector = Rampart::FixedNodeSelector>
    Selector* Link(Rampart::Node* from, std::initializer_list<Rampart::Node*> to) {
        Platform::World::ConstructionScope scope(*world);
        auto* s = from->sceneObject()->Add<Selector>();
        for (Rampart::Node* n : to)
            s->linkedNodes.emplace_back(n);
        return s;
    }

    Rampart::LevelManager* Level() {
        Platform::World::ConstructionScope scope(*world);
        auto* m = Make("level")->Add<Rampart::LevelManager>();
        m->numberOfEnemiesChanged.Subscribe([this](int n) { enemyCounts.push_back(n); });
        return m;
    }
    Rampart::PoolManager* Pools() {
        auto* m = Make("pools")->Add<Rampart::PoolManager>();
        Frames(1);
        return m;
    }

    // A unit template: a pooled root with a navigation agent, the agent type, a small solid
    // sphere and a kinematic body (so that node volumes notice it).
    template <class T>
    Platform::SceneObject* UnitTemplate(float speed = 4.0f) {
        auto root = Platform::SceneObject::CreateInert("unit");
        root->Add<Rampart::Poolable>()->initialPoolCapacity = 2;
        auto* nav = root->Add<Platform::NavAgent>();
        nav->speed = speed;
        nav->acceleration = 40.0f;
        nav->stoppingDistance = 0.5f;
        nav->radius = 0.4f;
        root->Add<T>();
        root->Add<Platform::SphereCollider>()->radius = 0.4f;
        root->Add<Platform::RigidBody>()->isKinematic = true;
        templates.push_back(std::move(root));
        return templates.back().get();
    }
    // What a wave does with a unit.
    template <class T>
    T* Spawn(const Platform::SceneObject* unitTemplate, Rampart::Node* start) {
        Platform::SceneObject* copy = Rampart::Poolable::TryGetPoolable(unitTemplate);
        auto* agent = copy ? copy->Get<T>() : nullptr;
        if (!agent) return nullptr;
        agent->transform()->SetPosition(start->GetRandomPointInNodeArea());
        agent->Initialize();
        agent->SetNode(start);
        agent->transform()->SetRotation(start->transform()->rotation());
        return agent;
    }

    std::vector<std::unique_ptr<Platform::SceneObject>> templates;
    std::vector<int> enemyCounts;
};

}  // namespace Testing
