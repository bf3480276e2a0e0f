/*
 * Declares a component that watches a trigger volume, reports who enters, leaves and is picked,
 * and steers a turret. The events are its output to other components, while the public settings
 * are read at each use, so a change during play takes effect. Derived classes can replace the
 * validity check, the choice of the nearest target and the aiming.
 */
#pragma once

#include <vector>

#include "actors/alignment_provider.h"
#include "actors/targetable.h"
#include "platform/physics/collider.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace Rampart {

// Keeps the valid targets inside its trigger volume, picks the nearest when it has none, keeps
// it until it leaves, and turns a turret towards it (or spins it idly).
class Targetter : public Platform::Component {
public:
    Platform::Event<Targetable*> targetEntersRange;
    Platform::Event<Targetable*> targetExitsRange;
    Platform::Event<Targetable*> acquiredTarget;
    Platform::Event<> lostTarget;

    Platform::Ref<Platform::Transform> turret;
    // Lowest and highest pitch in degrees, compared with an angle already wrapped to -180 to 180.
    Platform::Vector2 turretXRotationRange{0.0f, 359.0f};
    bool onlyYTurretRotation = false;
    // Seconds that must pass after the start or a pick before the next pick; 0 allows one on the
    // next update.
    float searchRate = 0.0f;
    float idleRotationSpeed = 39.0f;
    float idleCorrectionTime = 2.0f;
    Platform::Ref<Platform::Collider> attachedCollider;
    float idleWaitTime = 2.0f;
    // Not owned. While it is null, the base validity check accepts every targetable that exists.
    const IAlignmentProvider* alignment = nullptr;

    float effectRadius() const;
    Targetable* GetTarget() const { return m_CurrrentTargetable.Get(); }
    // An entry can resolve to null or to a dead unit until the next search removes it, so check
    // each one.
    const std::vector<Platform::Ref<Targetable>>& GetAllTargets() const { return m_TargetsInRange; }
    void ResetTargetter();
    static float Wrap180(float angle);

    virtual bool IsTargetableValid(Targetable* targetable) const;
    void OnTriggerExit(Platform::Collider& other) override;
    void OnTriggerEnter(Platform::Collider& other) override;
    virtual Targetable* GetNearestTargetable();
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    virtual void AimTurret();

protected:
    void OnTargetRemoved(DamageableBehaviour* target);

    std::vector<Platform::Ref<Targetable>> m_TargetsInRange;
    float m_SearchTimer = 0.0f;
    float m_WaitTimer = 0.0f;
    Platform::Ref<Targetable> m_CurrrentTargetable;
    float m_XRotationCorrectionTime = 0.0f;
    bool m_HadTarget = false;
    // Degrees per second; the sign gives the direction.
    float m_CurrentRotationSpeed = 0.0f;
};

}  // namespace Rampart
