#pragma once

#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "race/race_types.h"

namespace Platform {
class ParticleSystem;
class RigidBody;
}  // namespace Platform

namespace Runway {

// The rider of the race: runs forward, steers across the tunnel, scores by distance or by
// obstacles passed, takes coins and crashes into obstacles.
class PlayerController : public Platform::Component {
public:
    static constexpr float k_RunDelay = 0.1f;
    static constexpr float k_DestroyDelay = 0.05f;
    static constexpr const char* k_EnemyTag = "Enemy";
    static constexpr const char* k_GoldTag = "Gold";
    static constexpr const char* k_SpeedUpTag = "ItemSpeedUp";
    static constexpr const char* k_ParticleTag = "ParticleSystem";

    float speed = 0.0f;
    Platform::Ref<Platform::ParticleSystem> particle;
    int countItemSpeedUpTo = 0;
    float timeLast = 0.0f;
    Platform::Ref<Platform::RigidBody> rigiBody;
    Platform::Color color = Platform::Color::White();
    float sizeX = 0.0f;
    float sizeY = 0.0f;
    float sizeXRoad = 0.0f;
    float sizeYRoad = 0.0f;
    float prePosZ = 0.0f;
    float originalPosZ = 0.0f;
    bool isRun = false;

    static inline Platform::Event<> PlayerDied;
    static PlayerController* Instance() { return s_Instance.Get(); }

    bool crashed() const { return m_Crashed; }
    void Die();
    void DelayRun();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Platform::Collision& collision) override;
    void OnTriggerEnter(Platform::Collider& other) override;

private:
    void OnGameStateChanged(GameState now, GameState old);
    void Move();
    void Crash();

    bool m_Crashed = false;
    static inline Platform::Ref<PlayerController> s_Instance;
};

}  // namespace Runway
