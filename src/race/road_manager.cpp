#include "race/road_manager.h"

#include <string>

#include "platform/scene/instantiate.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/reflection.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "race/plane_controller.h"
#include "race/race_game_manager.h"
#include "race/road_item_pool.h"

namespace Runway {

void RoadManager::OnCreate() {
    s_Instance = this;
    m_Pool = Get<RoadItemPool>();
    if (!m_Pool) m_Pool = sceneObject()->Add<RoadItemPool>();
}

void RoadManager::OnDestroy() {
    if (s_Instance.Get() == this) s_Instance.Reset();
}

void RoadManager::OnStart() {
    posBegin = Platform::Vector3(0.0f, 0.0f, k_Start);
    CreateRoad();
}

void RoadManager::CreateRoad() {
    posX = static_cast<float>(Platform::Random::Range(-20, 20));
    posY = 5.0f;
    const GameManager* game = GameManager::Instance();
    const float coinFrequency = game ? game->coinFrequency : GameManager().coinFrequency;
    const Platform::SceneObject* piece = partOfRoad.Get();
    if (!piece) {
        if (lenghtRoad > 0) Platform::Log::Error("[RACE] The road manager has no road piece to copy", this);
        return;
    }
    if (const Platform::SceneObject* floorPart =
            piece->children().empty() ? nullptr : piece->children()[0].get())
        if (const PlaneController* plane = floorPart->Get<PlaneController>()) {
            const int copies = copiesPerKind > 0 ? copiesPerKind : lenghtRoad;
            m_Pool->Prewarm(plane->coin.Get(), copies);
            for (const auto& kind : plane->listEnemys)
                m_Pool->Prewarm(kind.Get(), copies);
        }
    for (int i = 0; i < lenghtRoad; ++i) {
        Platform::SceneObject* copy =
            Platform::Instantiate(piece, posBegin, Platform::Quaternion(1, 0, 0, 0), transform());
        copy->name = "partOfRoad_" + std::to_string(i);
        if (i >= k_BarePieces) {
            const float r = Platform::Random::Range(0.0f, 1.01f);
            Platform::Transform* floor =
                copy->transform()->childCount() > 0 ? copy->transform()->GetChild(0) : nullptr;
            PlaneController* plane = floor ? floor->sceneObject()->Get<PlaneController>() : nullptr;
            if (!plane) {
                Platform::Log::Error("[RACE] A road piece has no floor part with a plane controller", copy);
            } else if (r <= coinFrequency) {
                plane->CreateItem();
            } else {
                plane->CreateEnemy();
            }
        }
        posBegin.z += k_Spacing;
    }
}

void RoadManager::OnUpdate() {
    const GameManager* game = GameManager::Instance();
    if (!game || game->gameState() != GameState::Playing) return;
    const float now = Platform::Time::time();
    if (now - timeLast <= k_DriftStep) return;
    timeLast = now;
    if (!flagX) MovePosXLeft();
    if (flagX) MovePosXRight();
}

void RoadManager::MovePosXLeft() {
    posX -= Platform::Time::deltaTime();
    if (posX < -k_DriftLimit) flagX = true;
}

void RoadManager::MovePosXRight() {
    posX += Platform::Time::deltaTime();
    if (posX > k_DriftLimit) flagX = false;
}

void RoadManager::MovePosYTop() {
    posY += Platform::Time::deltaTime();
    if (posY > 3.0f) flagY = true;
}

void RoadManager::MovePosYDow() {
    posY -= Platform::Time::deltaTime();
    if (posY < -4.0f) flagY = false;
}

}  // namespace Runway

PLATFORM_REFLECT(Runway::RoadManager) {
    type.Field("partOfRoad", &Self::partOfRoad)
        .Field("lenghtRoad", &Self::lenghtRoad)
        .Field("tunnelWidth", &Self::tunnelWidth)
        .Field("tunnelHeight", &Self::tunnelHeight)
        .Field("posX", &Self::posX)
        .Field("posY", &Self::posY)
        .Field("posBegin", &Self::posBegin)
        .Field("flagX", &Self::flagX)
        .Field("flagY", &Self::flagY)
        .Field("timeLast", &Self::timeLast)
        .Field("copiesPerKind", &Self::copiesPerKind)
        .Method("CreateRoad", &Self::CreateRoad)
        .Method("MovePosXLeft", &Self::MovePosXLeft)
        .Method("MovePosXRight", &Self::MovePosXRight)
        .Method("MovePosYTop", &Self::MovePosYTop)
        .Method("MovePosYDow", &Self::MovePosYDow);
}
