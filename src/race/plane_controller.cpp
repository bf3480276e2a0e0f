/*
 * Fills a road piece's floor with a coin or an obstacle and takes it off again. Place and
 * RemoveRoadItem make the same choice: the road's RoadItemPool when there is one, else a plain
 * copy that is destroyed at the end. New items are placed with the floor as parent, which is where
 * ClearItem looks for them.
 */
#include "race/plane_controller.h"

#include <string>

#include "platform/scene/instantiate.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/reflection.h"
#include "platform/scene/world.h"
#include "race/road_item_pool.h"
#include "race/road_manager.h"

namespace Runway {

namespace {

Platform::SceneObject* Place(const Platform::SceneObject* original, const Platform::Vector3& at,
                             Platform::Transform* parent) {
    if (RoadManager* road = RoadManager::Instance())
        if (RoadItemPool* pool = road->itemPool()) return pool->Take(original, at, parent);
    return Platform::Instantiate(original, at, Platform::Quaternion(1, 0, 0, 0), parent);
}

const char* const k_EnemyNames[] = {"Enemy_0", "Enemy_1", "Enemy_2", "Enemy_3",
                                    "Enemy_4", "Enemy_5", "Enemy_6", "Enemy_7"};

}  // namespace

void RemoveRoadItem(Platform::SceneObject* item) {
    if (!item) return;
    if (RoadManager* road = RoadManager::Instance())
        if (RoadItemPool* pool = road->itemPool()) {
            pool->Return(item);
            return;
        }
    Platform::Destroy(item);
}

void PlaneController::ClearItem() {
    Platform::Transform* t = transform();
    if (t->childCount() > 0) RemoveRoadItem(t->GetChild(0)->sceneObject());
}

void PlaneController::CreateItem() {
    const Platform::SceneObject* original = coin.Get();
    if (!original) {
        Platform::Log::Warning("[RACE] The floor part has no coin to place", this);
        return;
    }
    const float z = transform()->position().z;
    const float y = Platform::Random::Range(-0.2f, 0.5f);
    const float x = Platform::Random::Range(-1.0f, 1.0f);
    Platform::SceneObject* item = Place(original, {x, y, z}, transform());
    // A reused coin already carries the suffix.
    static const std::string k_Suffix = "object";
    // The length test comes first, as compare would throw on a start position past the end. A name
    // Coin becomes Coinobject, and Coinobject is left alone.
    if (item->name.size() < k_Suffix.size() ||
        item->name.compare(item->name.size() - k_Suffix.size(), k_Suffix.size(), k_Suffix) != 0)
        item->name += k_Suffix;
}

void PlaneController::CreateEnemy() {
    if (listEnemys.empty()) {
        Platform::Log::Warning("[RACE] The floor part has no obstacles to place", this);
        return;
    }
    // The upper bound has to be left out of the draw, since the result is used directly as an
    // index: 8 entries give 0 to 7.
    const int index = Platform::Random::Range(0, static_cast<int>(listEnemys.size()));
    const Platform::SceneObject* original = listEnemys[static_cast<std::size_t>(index)].Get();
    const RoadManager* road = RoadManager::Instance();
    const float w = road ? road->tunnelWidth : RoadManager().tunnelWidth;
    const float h = road ? road->tunnelHeight : RoadManager().tunnelHeight;
    const float z = transform()->position().z;
    // Half a unit is kept free at each wall: a width of 6 gives x from -2.5 to 2.5. A tunnel
    // narrower than 1 would turn the range round.
    const float x = Platform::Random::Range(0.5f - w / 2.0f, w / 2.0f - 0.5f);
    const float y = Platform::Random::Range(0.5f - h / 2.0f, h / 2.0f - 0.5f);
    if (!original) {
        Platform::Log::Warning("[RACE] An obstacle of the floor part is missing", this);
        return;
    }
    Platform::SceneObject* item = Place(original, {x, y, z}, transform());
    // The name is set on every placement, so a reused obstacle carries the index of this draw.
    // Index 7 comes from the table, 8 is built as Enemy_8.
    if (index < static_cast<int>(std::size(k_EnemyNames)))
        item->name = k_EnemyNames[index];
    else
        item->name = "Enemy_" + std::to_string(index);
}

}  // namespace Runway

PLATFORM_REFLECT(Runway::PlaneController) {
    type.Field("listEnemys", &Self::listEnemys)
        .Field("coin", &Self::coin)
        .Method("CreateItem", &Self::CreateItem)
        .Method("CreateEnemy", &Self::CreateEnemy);
}
