/*
 * Tracks which valid targets are inside a trigger volume, holds one of them as the current target
 * and turns a turret. Trigger callbacks fill and empty the list and raise the range events; the
 * update picks the nearest entry when no target is held, then aims. A target goes by leaving the
 * volume or through its own removed event, and both ways end the subscription made on entry. The
 * update hook sleeps when there is nothing left to do, and an entry wakes it.
 */
#include "towers/targetter.h"

#include <cmath>

#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/random.h"
#include "platform/scene/reflection.h"
#include "platform/scene/time.h"

namespace Rampart {

namespace Math = Platform::Math;
using Platform::Vector3;

// Brings an angle into -180 to 180, both ends included. fmod keeps the sign and leaves less than a
// full turn, so one correction is enough: 350 becomes -10, and -270 becomes 90.
float Targetter::Wrap180(float angle) {
    float r = std::fmod(angle, 360.0f);
    if (r < -180.0f)
        r += 360.0f;
    else if (r > 180.0f)
        r -= 360.0f;
    return r;
}

// Zero stands for no collider or for a shape other than a sphere or capsule.
float Targetter::effectRadius() const {
    Platform::Collider* collider = attachedCollider.Get();
    if (auto* sphere = dynamic_cast<Platform::SphereCollider*>(collider)) return sphere->radius();
    if (auto* capsule = dynamic_cast<Platform::CapsuleCollider*>(collider)) return capsule->radius();
    return 0.0f;
}

bool Targetter::IsTargetableValid(Targetable* targetable) const {
    // Colliders without a targetable end here; the trigger handlers rely on this before they
    // dereference the pointer.
    if (!targetable) return false;
    const IAlignmentProvider* other = targetable->configuration.alignmentProvider();
    // With no alignment on one of the two sides there is nothing to compare, so the target counts
    // as valid.
    if (!other || !alignment) return true;
    return alignment->CanHarm(other);
}

void Targetter::OnTriggerEnter(Platform::Collider& other) {
    auto* targetable = other.Get<Targetable>();
    if (!IsTargetableValid(targetable)) return;
    targetable->removed.Subscribe(this, &Targetter::OnTargetRemoved);
    m_TargetsInRange.emplace_back(targetable);
    // The update may have gone to sleep on an empty list, and targets are picked there, so an
    // entry has to wake it.
    SetHookAwake(Hook::Update, true);
    targetEntersRange.Raise(targetable);
}

void Targetter::OnTriggerExit(Platform::Collider& other) {
    auto* targetable = other.Get<Targetable>();
    if (!IsTargetableValid(targetable)) return;
    for (auto it = m_TargetsInRange.begin(); it != m_TargetsInRange.end(); ++it) {
        if (it->Get() == targetable) {
            m_TargetsInRange.erase(it);
            break;
        }
    }
    // Raised before the current target is given up: a listener can still get the leaving unit from
    // GetTarget.
    targetExitsRange.Raise(targetable);
    if (targetable == m_CurrrentTargetable.Get())
        OnTargetRemoved(targetable);
    else
        targetable->removed.Unsubscribe(this, &Targetter::OnTargetRemoved);
}

// Reached from the target's removed event, and from OnTriggerExit when the current target leaves.
// It raises lostTarget just for the current target and does not raise targetExitsRange itself.
void Targetter::OnTargetRemoved(DamageableBehaviour* target) {
    target->removed.Unsubscribe(this, &Targetter::OnTargetRemoved);
    if (m_CurrrentTargetable.Get() && target == m_CurrrentTargetable.Get()) {
        // Raised while the old target is still held, so GetTarget returns it to the listeners.
        lostTarget.Raise();
        m_HadTarget = false;
        std::erase_if(m_TargetsInRange,
                      [target](const Platform::Ref<Targetable>& t) { return t.Get() == target; });
        m_CurrrentTargetable.Reset();
        m_XRotationCorrectionTime = 0.0f;
        return;
    }
    for (auto it = m_TargetsInRange.begin(); it != m_TargetsInRange.end(); ++it) {
        if (it->Get() == target) {
            m_TargetsInRange.erase(it);
            break;
        }
    }
}

Targetable* Targetter::GetNearestTargetable() {
    if (m_TargetsInRange.empty()) return nullptr;
    const Vector3 origin = transform()->position();
    Targetable* nearest = nullptr;
    float nearestDistance = Math::kInfinity;
    // Walks backwards so that erasing a dead or vanished entry shifts only entries already
    // visited. On equal distances the strict comparison keeps the one met first, which is the
    // later one in the list.
    for (int i = static_cast<int>(m_TargetsInRange.size()) - 1; i >= 0; --i) {
        Targetable* candidate = m_TargetsInRange[static_cast<size_t>(i)].Get();
        if (!candidate || candidate->isDead()) {
            m_TargetsInRange.erase(m_TargetsInRange.begin() + i);
            continue;
        }
        const float distance = Math::Distance(origin, candidate->position());
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

void Targetter::OnCreate() {
    // Room for a crowd in range without growing during play.
    m_TargetsInRange.reserve(64);
}

void Targetter::OnStart() {
    m_SearchTimer = searchRate;
    m_WaitTimer = idleWaitTime;
}

void Targetter::OnUpdate() {
    m_SearchTimer -= Platform::Time::deltaTime();
    // The timer also runs down while a target is held. With a searchRate of 0.5, a target held for
    // 2 seconds can be replaced on the first update after it is lost.
    if (m_SearchTimer <= 0.0f && !m_CurrrentTargetable.Get() && !m_TargetsInRange.empty()) {
        m_CurrrentTargetable = GetNearestTargetable();
        if (Targetable* target = m_CurrrentTargetable.Get()) {
            acquiredTarget.Raise(target);
            m_SearchTimer = searchRate;
        }
    }
    AimTurret();
    m_HadTarget = m_CurrrentTargetable.Get() != nullptr;
    // Nothing in range, no turret to sweep and the search timer run out (it only falls from
    // here, so its sign, all that is read, stays): the update sleeps until a target enters.
    if (!m_HadTarget && m_TargetsInRange.empty() && m_SearchTimer <= 0.0f && !turret.Get())
        SetHookAwake(Hook::Update, false);
}

void Targetter::AimTurret() {
    Platform::Transform* turretTransform = turret.Get();
    if (!turretTransform) return;
    const float dt = Platform::Time::deltaTime();
    if (Targetable* target = m_CurrrentTargetable.Get()) {
        m_WaitTimer = idleWaitTime;
        Vector3 aim = target->position();
        const Vector3 from = turretTransform->position();
        // Aiming at the turret's own height leaves no pitch, so the turret just turns about the
        // vertical.
        if (onlyYTurretRotation) aim.y = from.y;
        const Vector3 euler = Math::ToEuler(Math::LookRotation(aim - from, Math::Up()));
        // Wrapped before clamping, so the limits are compared with signed angles: 350 counts as
        // -10, which a range of -20 to 30 lets through.
        const float pitch = Math::Clamp(Wrap180(euler.x), turretXRotationRange.x, turretXRotationRange.y);
        turretTransform->SetRotation(Math::Euler(pitch, euler.y, euler.z));
        return;
    }
    if (m_WaitTimer > 0.0f) {
        m_WaitTimer -= dt;
        // As the wait ends, speed and direction are drawn once for the whole sweep: a random value
        // of 0.25 gives -0.5 times idleRotationSpeed, which is -19.5 at the default 39.
        if (m_WaitTimer <= 0.0f)
            m_CurrentRotationSpeed = (Platform::Random::value() * 2.0f - 1.0f) * idleRotationSpeed;
        return;
    }
    const Vector3 euler = turretTransform->eulerAngles();
    // Wrapped so that easing to level takes the short way: a pitch of 350 moves from -10 up to 0
    // instead of down through 350 degrees.
    const float pitch = Wrap180(euler.x);
    const float c = Math::Clamp01(m_XRotationCorrectionTime);
    m_XRotationCorrectionTime = Math::Clamp01((m_XRotationCorrectionTime + dt) / idleCorrectionTime);
    turretTransform->SetEulerAngles(
        Vector3(pitch + (0.0f - pitch) * c, euler.y + m_CurrentRotationSpeed * dt, euler.z));
}

void Targetter::ResetTargetter() {
    // Done before the list is cleared, since the list is the record of which targets carry a
    // subscription.
    for (const auto& target : m_TargetsInRange)
        if (Targetable* t = target.Get()) t->removed.Unsubscribe(this, &Targetter::OnTargetRemoved);
    m_TargetsInRange.clear();
    m_CurrrentTargetable.Reset();
    // Listeners are dropped too, so whoever still needs these events must subscribe again.
    targetEntersRange.Clear();
    targetExitsRange.Clear();
    acquiredTarget.Clear();
    lostTarget.Clear();
    if (Platform::Transform* turretTransform = turret.Get())
        turretTransform->SetLocalRotation(Math::Identity());
}

}  // namespace Rampart

// The alignment pointer is not among these fields, so code has to set it.
PLATFORM_REFLECT(Rampart::Targetter) {
    type.Field("turret", &Self::turret)
        .Field("turretXRotationRange", &Self::turretXRotationRange)
        .Field("onlyYTurretRotation", &Self::onlyYTurretRotation)
        .Field("searchRate", &Self::searchRate)
        .Field("idleRotationSpeed", &Self::idleRotationSpeed)
        .Field("idleCorrectionTime", &Self::idleCorrectionTime)
        .Field("attachedCollider", &Self::attachedCollider)
        .Field("idleWaitTime", &Self::idleWaitTime);
}
