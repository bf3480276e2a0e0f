/*
 * Sets the four sides out to the tunnel's size, then keeps the road going by moving a passed piece
 * to the front. The pieces share posBegin on the RoadManager: a recycled piece takes that z and
 * pushes it on for the next one. Nothing is recycled unless the game is Playing.
 */
#include "race/part_of_road_manager.h"

#include "platform/scene/random.h"
#include "platform/scene/reflection.h"
#include "race/plane_controller.h"
#include "race/race_game_manager.h"
#include "race/race_player_controller.h"
#include "race/road_manager.h"

namespace Runway {

namespace {

void Place(const Platform::Ref<Platform::SceneObject>& side, float x, float y) {
    if (Platform::SceneObject* o = side.Get()) o->transform()->SetLocalPosition({x, y, 0.0f});
}

}  // namespace

PlaneController* PartOfRoadManager::floor() const {
    Platform::Transform* t = transform();
    return t->childCount() > 0 ? t->GetChild(0)->sceneObject()->Get<PlaneController>() : nullptr;
}

void PartOfRoadManager::OnStart() {
    const RoadManager* road = RoadManager::Instance();
    const float w = road ? road->tunnelWidth : RoadManager().tunnelWidth;
    const float h = road ? road->tunnelHeight : RoadManager().tunnelHeight;
    Place(left, -w / 2.0f, 0.0f);
    Place(right, w / 2.0f, 0.0f);
    Place(top, 0.0f, h / 2.0f);
    Place(bot, 0.0f, -h / 2.0f);
}

void PartOfRoadManager::OnFixedUpdate() {
    const GameManager* game = GameManager::Instance();
    RoadManager* road = RoadManager::Instance();
    if (!game || !road || game->gameState() != GameState::Playing) return;
    const PlayerController* player = game->playerController.Get();
    if (!player) return;
    Platform::Vector3 here = transform()->position();
    // Measured on z alone: with the rider at 45, a piece at 24 moves and one at 25 stays.
    if (player->transform()->position().z - here.z <= k_RecycleDistance) return;
    here.z = road->posBegin.z;
    transform()->SetPosition(here);
    if (PlaneController* plane = floor()) {
        // Has to come first, as it removes the first child: on a floor whose coin was taken, it
        // would otherwise remove the item just made.
        plane->ClearItem();
        const float r = Platform::Random::Range(0.0f, 0.99f);
        if (r <= game->coinFrequency)
            plane->CreateItem();
        else
            plane->CreateEnemy();
    }
    // Without this step the next recycled piece would land on top of this one.
    road->posBegin.z += RoadManager::k_RecycleSpacing;
}

}  // namespace Runway

PLATFORM_REFLECT(Runway::PartOfRoadManager) {
    type.Field("left", &Self::left)
        .Field("right", &Self::right)
        .Field("top", &Self::top)
        .Field("bot", &Self::bot);
}
