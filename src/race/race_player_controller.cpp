#include "race/race_player_controller.h"

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/invoke.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "race/plane_controller.h"
#include "race/race_camera.h"
#include "race/race_coin_counter.h"
#include "race/race_game_manager.h"
#include "race/race_input_manager.h"
#include "race/race_sound_manager.h"
#include "race/road_manager.h"
#include "race/score_manager.h"

namespace Runway {

namespace {

Platform::Color WithAlpha(const Platform::Color& c, float a) {
    return {c.r, c.g, c.b, a};
}

}  // namespace

void PlayerController::OnCreate() {
    s_Instance = this;
}

void PlayerController::OnDestroy() {
    if (s_Instance.Get() == this) s_Instance.Reset();
}

void PlayerController::OnEnable() {
    GameManager::GameStateChanged.Subscribe(this, &PlayerController::OnGameStateChanged);
}

void PlayerController::OnDisable() {
    GameManager::GameStateChanged.Unsubscribe(this, &PlayerController::OnGameStateChanged);
}

void PlayerController::OnStart() {
    if (Platform::World* w = world())
        if (Platform::SceneObject* o = w->FindWithTag(k_ParticleTag))
            if (auto* ps = o->Get<Platform::ParticleSystem>()) ps->main.startColor = WithAlpha(color, 1.0f);
    countItemSpeedUpTo = 0;
    rigiBody = Get<Platform::RigidBody>();
    if (transform()->childCount() > 0)
        if (auto* r = transform()->GetChild(0)->sceneObject()->Get<Platform::Renderer>()) {
            const Platform::Vector3 size = r->bounds().size();
            sizeX = size.x;
            sizeY = size.y;
        }
    const RoadManager* road = RoadManager::Instance();
    sizeXRoad = road ? road->tunnelWidth : RoadManager().tunnelWidth;
    sizeYRoad = road ? road->tunnelHeight : RoadManager().tunnelHeight;
    const GameManager* game = GameManager::Instance();
    speed = game ? game->minMoveSpeed : GameManager().minMoveSpeed;
    for (Platform::TrailRenderer* trail : sceneObject()->GetAllInChildren<Platform::TrailRenderer>()) {
        trail->startColor = WithAlpha(color, 0.7f);
        trail->endColor = WithAlpha(color, 0.0f);
    }
    Platform::Invoke(
        this, [this] { DelayRun(); }, k_RunDelay, "DelayRun");
}

void PlayerController::DelayRun() {
    isRun = true;
}

void PlayerController::OnGameStateChanged(GameState now, GameState /*old*/) {
    if (now != GameState::Playing) return;
    rigiBody = Get<Platform::RigidBody>();
    originalPosZ = transform()->position().z;
    prePosZ = originalPosZ;
    const GameManager* game = GameManager::Instance();
    speed = game ? game->minMoveSpeed : GameManager().minMoveSpeed;
}

void PlayerController::OnUpdate() {
    const GameManager* game = GameManager::Instance();
    if (!game || game->gameState() != GameState::Playing || !isRun || m_Crashed) return;
    if (game->scoreMode() == ScoreMode::Distance) {
        const float z = transform()->position().z;
        if (z - prePosZ >= game->DistanceGetScore()) {
            if (ScoreManager* score = ScoreManager::Instance()) score->AddScore(game->PlusScore());
            prePosZ = z;
        }
    }
    Move();
}

void PlayerController::Move() {
    const GameManager& game = *GameManager::Instance();
    Platform::Transform* t = transform();
    for (int i = 0; i < 2 && i < t->childCount(); ++i)
        if (auto* r = t->GetChild(i)->sceneObject()->Get<Platform::Renderer>())
            if (Platform::Material* m = r->material()) m->SetColor(Platform::Color::White());
    if (game.AccelMode() == AccelerationMode::Distance) {
        const float z = t->position().z;
        speed = Platform::Math::Clamp(game.minMoveSpeed + (z - originalPosZ) * game.accelIndex,
                                      game.minMoveSpeed, game.maxMoveSpeed);
    }
    const float dt = Platform::Time::deltaTime();
    t->Translate(Platform::Vector3(0.0f, 0.0f, speed * dt), Platform::Space::Self);
    Platform::Vector3 p = t->position();
    const InputManager* input = InputManager::Instance();
    const float touchX = input ? input->touchX : 0.0f;
    if (touchX != 0.0f) p.x += touchX * speed * dt;
    p.x = Platform::Math::Clamp(p.x, sizeX / 2.0f - sizeXRoad / 2.0f, sizeXRoad / 2.0f - sizeX / 2.0f);
    p.y = Platform::Math::Clamp(p.y, sizeY - sizeYRoad / 2.0f, sizeYRoad / 2.0f - sizeY);
    t->SetPosition(p);
}

void PlayerController::Die() {
    PlayerDied.Raise();
}

void PlayerController::OnCollisionEnter(const Platform::Collision& collision) {
    const Platform::SceneObject* other = collision.sceneObject();
    if (!other || !other->CompareTag(k_EnemyTag)) return;
    Crash();
}

// One crash per ride: a rider that touches two obstacles in the same step dies once.
void PlayerController::Crash() {
    if (m_Crashed) return;
    m_Crashed = true;
    PlayerDied.Raise();
    Platform::Transform* t = transform();
    t->Translate(Platform::Vector3(0.0f, 0.0f, -speed * Platform::Time::deltaTime()), Platform::Space::World);
    if (Platform::ParticleSystem* ps = particle.Get()) {
        ps->transform()->SetPosition(t->position());
        ps->Play();
    }
    if (Platform::World* w = world()) w->Destroy(sceneObject(), k_DestroyDelay);
    if (RaceCamera* camera = RaceCamera::Instance()) camera->Shake();
}

void PlayerController::OnTriggerEnter(Platform::Collider& other) {
    Platform::SceneObject* o = other.sceneObject();
    if (!o || !o->activeInHierarchy()) return;
    if (o->CompareTag(k_SpeedUpTag)) {
        RemoveRoadItem(o);
        ++countItemSpeedUpTo;
        timeLast = Platform::Time::time();
    }
    if (o->CompareTag(k_GoldTag)) {
        RemoveRoadItem(o);
        if (RaceSoundManager* sound = RaceSoundManager::Instance()) sound->PlayCoin();
        if (RaceCoinCounter* coins = RaceCoinCounter::Instance()) coins->AddCoins(1);
    }
    if (o->CompareTag(k_EnemyTag)) {
        const GameManager* game = GameManager::Instance();
        if (!game) return;
        if (game->scoreMode() == ScoreMode::Obstacle)
            if (ScoreManager* score = ScoreManager::Instance()) score->AddScore(1);
        if (game->AccelMode() == AccelerationMode::Obstacle)
            speed = Platform::Math::Clamp(speed + game->accelIndex, game->minMoveSpeed, game->maxMoveSpeed);
    }
}

}  // namespace Runway

PLATFORM_REFLECT(Runway::PlayerController) {
    type.Field("speed", &Self::speed)
        .Field("particle", &Self::particle)
        .Field("countItemSpeedUpTo", &Self::countItemSpeedUpTo)
        .Field("timeLast", &Self::timeLast)
        .Field("rigiBody", &Self::rigiBody)
        .Field("color", &Self::color)
        .Field("sizeX", &Self::sizeX)
        .Field("sizeY", &Self::sizeY)
        .Field("sizeXRoad", &Self::sizeXRoad)
        .Field("sizeYRoad", &Self::sizeYRoad)
        .Field("prePosZ", &Self::prePosZ)
        .Field("originalPosZ", &Self::originalPosZ)
        .Field("isRun", &Self::isRun)
        .Method("Die", &Self::Die)
        .Method("DelayRun", &Self::DelayRun);
}
