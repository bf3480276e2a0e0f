#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/configured_event.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace Platform {
class AnimationClip;
class HorseController;
class HorseGaitAnimator;
class Transform;
}  // namespace Platform

namespace Fieldkit {

class Checkpoint;
class Damageable;
class Damager;

// The player on horseback. Every frame it hands the kit's PlayerInput to the horse (the stick,
// "Jump", and the "Sprint" and "Walk" buttons), swings the rider's weapon on an attack, takes hits
// through the kit's Damageable with a short hurt reaction, and on a death (no hit points left,
// the horse's health gone, or a fall below `fallRespawnHeight`) puts the pair back at the last
// checkpoint after `respawnDelay`, with `respawning` set meanwhile so that watchers ignore it.
// While hurt or respawning it blocks its own input (PlayerInput::playerControllerInputBlocked).
// The newest instance registers; a destroyed one counts as none.
class PlayerController : public Platform::Component {
public:
    // True while the character is being put back after a death: watchers ignore it then.
    bool respawning = false;

    Platform::Ref<Platform::HorseController> horse;       // none: the one on this object
    Platform::Ref<Platform::HorseGaitAnimator> animator;  // none: the one on this object or below
    Platform::Ref<Platform::Transform> rider;
    Platform::Ref<Platform::Transform> saddle;
    Platform::Ref<Damager> weapon;
    Platform::Ref<Platform::Transform> weaponArm;  // the shoulder the rider's "strike" clip swings
    Platform::Ref<Damageable> damageable;          // none: the one on this object
    Platform::Ref<Checkpoint> startCheckpoint;
    float attackDuration = 0.35f;
    float strikeStart = 0.05f;  // seconds into the swing when the weapon starts to hurt
    float strikeEnd = 0.25f;
    float hurtDuration = 0.4f;
    float respawnDelay = 2.0f;
    float fallRespawnHeight = -10.0f;
    std::string sprintButton = "Sprint";
    std::string walkButton = "Walk";
    Platform::ConfiguredEvent<> onHurt;
    Platform::ConfiguredEvent<> onDeath;
    Platform::ConfiguredEvent<> onRespawn;

    static PlayerController* instance() { return s_Instance.Get(); }

    // Seats the rider in the saddle.
    void Mount();
    void SetCheckpoint(Checkpoint* checkpoint);
    Checkpoint* lastCheckpoint() const;
    // Starts a death: the pair is put back at the last checkpoint after the delay.
    void Die();
    void Respawn();
    bool isAttacking() const { return m_attackTime >= 0.0f; }
    bool isHurt() const { return m_hurtTime > 0.0f; }
    int deaths() const { return m_deaths; }
    // The weapon's damage with the horse's Attack upgrades.
    int strikeDamage() const;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void OnDamaged(Damageable* d);
    void OnHorseDown();
    void UpdateAttack(bool pressed, float dt);
    void FindStrikeClip();

    static inline Platform::Ref<PlayerController> s_Instance;

    Platform::Ref<Checkpoint> m_checkpoint;
    Platform::Vector3 m_startPosition{0.0f};
    float m_startYaw = 0.0f;
    float m_attackTime = -1.0f;
    // The strike clip's arm pose to show after this frame's updates (0–1 of the clip; -1: none),
    // so that it lies over whatever the ride clip gave the arm.
    float m_armPose = -1.0f;
    Platform::Ref<Platform::AnimationClip> m_strikeClip;
    int m_strikeArmTrack = -1;
    float m_hurtTime = 0.0f;
    float m_respawnTime = 0.0f;
    int m_deaths = 0;
    int m_weaponBaseDamage = 0;
    bool m_haveWeaponBase = false;
    bool m_subscribed = false;
};

}  // namespace Fieldkit
