#pragma once

#include <functional>

#include "actors/agent_attack.h"
#include "actors/damager.h"
#include "actors/random_audio_source.h"
#include "platform/scene/event.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"
#include "towers/affector.h"
#include "towers/launcher.h"
#include "towers/targetter.h"
#include "towers/tower_radius_provider.h"

namespace Rampart {

// Fires its projectile through the launcher on the same object at a fixed rate while its
// targetter holds a target. On an attacking unit it is also the unit's own attack.
class AttackAffector : public Affector, public ITowerRadiusProvider, public IAgentAttack {
public:
    using Filter = std::function<bool()>;

    Platform::Ref<Platform::SceneObject> projectile;
    FiringPoints projectilePoints;
    bool isMultiAttack = false;
    float fireRate = 1.0f;
    Platform::Ref<RandomAudioSource> randomAudioSource;  // firing sound, may be empty
    Platform::Ref<Targetter> towerTargetter;
    Platform::Color radiusEffectColor = Platform::Color::Red();
    Filter searchCondition;  // kept for content; the targetter decides who is searched
    Filter fireCondition;    // may veto a shot
    // Raised after every shot that left a launcher (looks such as the turret's recoil listen).
    Platform::Event<> fired;

    float searchRate() const;
    void SetSearchRate(float value);
    float effectRadius() const override;
    Platform::Color effectColor() const override { return radiusEffectColor; }
    Targetter* targetter() const override { return towerTargetter.Get(); }
    Damager* damagerProjectile() const;
    Targetable* trackingEnemy() const { return m_TrackingEnemy.Get(); }
    float GetProjectileDamage() const;

    void Initialize(const IAlignmentProvider* affectorAlignment, Platform::LayerMask mask) override;
    void Initialize(const IAlignmentProvider* affectorAlignment) override {
        Affector::Initialize(affectorAlignment);
    }

    // The unit's side.
    bool isAttackEnabled() const override { return enabled(); }
    void SetAttackEnabled(bool value) override { SetEnabled(value); }
    void MoveTargetter(const Platform::Vector3& position) override;
    Targetable* GetTargetTower() const override;

    virtual void SetUpTimers();
    void OnUpdate() override;
    virtual void OnFireTimer();
    virtual void FireProjectile();
    void OnDestroy() override;

protected:
    void OnAcquiredTarget(Targetable* target);
    void OnLostTarget();

    ILauncher* m_Launcher = nullptr;
    float m_FireTimer = 0.0f;
    Platform::Ref<Targetable> m_TrackingEnemy;
};

}  // namespace Rampart
