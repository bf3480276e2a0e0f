/*
 * Builds the parts of a race in code so that tests need no scene file. SetUp prepares inert
 * templates that the fixture owns; the Make functions then create live objects in the world that
 * point at those templates. Call MakeGame before MakeRider, because the rider is linked to the
 * game only if one exists, and call both MakeGame and any road setup before Play, which runs the
 * first frame.
 */
#pragma once

#include <memory>

#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_primitives.h"
#include "platform/scene/scene_object.h"
#include "race/obstacle_controller.h"
#include "race/part_of_road_manager.h"
#include "race/plane_controller.h"
#include "race/race_game_manager.h"
#include "race/race_player_controller.h"
#include "race/road_manager.h"
#include "race/score_manager.h"
#include "support/world_fixture.h"

namespace Testing {

// A road built in code: a piece template (floor part first, four sides), a coin and an obstacle
// template, the race's game manager and road manager, and optionally a rider.
class RaceTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Static state outlives a world, so what an earlier test left behind is cleared before
        // anything is built.
        Runway::GameManager::ResetStatics();
        coin = Platform::SceneObject::CreateInert("Coin");
        coin->tag = "Gold";
        obstacle = Platform::SceneObject::CreateInert("Crate");
        obstacle->tag = "Enemy";
        obstacle->Add<Runway::ObstacleContrller>();
        piece = Platform::SceneObject::CreateInert("Piece");
        // The floor has to be the piece's first child: Items finds it by index 0.
        Platform::SceneObject* floor = piece->AddInertChild("Floor");
        auto* plane = floor->Add<Runway::PlaneController>();
        plane->coin = coin.get();
        plane->listEnemys.emplace_back(obstacle.get());
        auto* part = piece->Add<Runway::PartOfRoadManager>();
        part->left = piece->AddInertChild("Left");
        part->right = piece->AddInertChild("Right");
        part->top = piece->AddInertChild("Top");
        part->bot = piece->AddInertChild("Bot");
    }

    // The frequency is set before any frame runs, so the game starts with it.
    Runway::GameManager* MakeGame(float coinFrequency = 0.1f) {
        game = Make("Game")->Add<Runway::GameManager>();
        game->coinFrequency = coinFrequency;
        return game;
    }
    Runway::RoadManager* MakeRoad(int pieces) {
        Platform::SceneObject* o = world->CreateObject("Road");
        road = o->Add<Runway::RoadManager>();
        // The road gets a plain pointer to the template; the fixture keeps ownership.
        road->partOfRoad = piece.get();
        road->lenghtRoad = pieces;
        return road;
    }
    // A rider 0.8 wide and tall (its first child's box), riding from z.
    Runway::PlayerController* MakeRider(float z) {
        Platform::SceneObject* o = Make("Rider");
        o->transform()->SetPosition({0.0f, -1.2f, z});
        // The visible cube is a child with its own scale, while the collider sits on the root with
        // a separate size. Changing one does not change the other.
        Platform::SceneObject* body =
            Platform::MeshPrimitives::CreateObject(Platform::PrimitiveType::Cube, o->transform());
        body->transform()->SetLocalScale({0.8f, 0.8f, 1.6f});
        auto* rb = o->Add<Platform::RigidBody>();
        rb->SetKinematic(true);
        rb->SetUseGravity(false);
        o->Add<Platform::BoxCollider>()->SetSize({0.7f, 1.6f, 1.6f});
        rider = o->Add<Runway::PlayerController>();
        if (game) game->playerController = rider;
        return rider;
    }
    // Starts the race and lets the delayed start land.
    void Play() {
        // The first frame lets the components start before StartGame is called, and the second
        // carries out the delayed start. MakeGame must have been called, since game is used
        // without a check.
        world->Frame(0.02f);
        game->StartGame();
        world->Frame(0.02f);
    }
    // Returns the pieces in child order and skips children without the road part component.
    // MakeRoad must come first.
    std::vector<Runway::PartOfRoadManager*> Pieces() const {
        std::vector<Runway::PartOfRoadManager*> out;
        for (int i = 0; i < road->transform()->childCount(); ++i)
            if (auto* p = road->transform()->GetChild(i)->sceneObject()->Get<Runway::PartOfRoadManager>())
                out.push_back(p);
        return out;
    }
    // Counts whatever hangs below the floor, the piece's first child.
    static int Items(const Runway::PartOfRoadManager& p) { return p.transform()->GetChild(0)->childCount(); }

    // The templates are owned here, while the pointers below refer to objects that belong to the
    // world.
    std::unique_ptr<Platform::SceneObject> coin, obstacle, piece;
    Runway::GameManager* game = nullptr;
    Runway::RoadManager* road = nullptr;
    Runway::PlayerController* rider = nullptr;
};

}  // namespace Testing
