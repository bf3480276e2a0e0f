#pragma once

#include "actors/alignment_provider.h"
#include "actors/health_change_info.h"
#include "platform/scene/event.h"

namespace Rampart {

// The health record of anything that can be hurt: current, maximum and starting health and an
// alignment that decides who may hurt it. Every change is announced through the events.
class Damageable {
public:
    float maxHealth = 100.0f;
    float startingHealth = 100.0f;
    SerializableIAlignmentProvider alignment;

    // After a heal that leaves the record at its maximum.
    Platform::Event<> reachedMaxHealth;
    // Every accepted damage.
    Platform::Event<HealthChangeInfo> damaged;
    Platform::Event<HealthChangeInfo> healed;
    // Accepted damage that leaves the record dead.
    Platform::Event<HealthChangeInfo> died;
    // Every change of the current health.
    Platform::Event<HealthChangeInfo> healthChanged;

    Damageable() = default;
    virtual ~Damageable() = default;
    Damageable(const Damageable&) = delete;
    Damageable& operator=(const Damageable&) = delete;

    float currentHealth() const { return m_CurrentHealth; }
    // currentHealth / maxHealth. A maximum of 0 is logged and repaired to 1 first.
    float normalisedHealth();
    // The configured alignment, or null.
    const IAlignmentProvider* alignmentProvider() { return alignment.Resolve(nullptr); }
    bool isDead() const { return m_CurrentHealth <= 0.0f; }
    bool isAtMaxHealth() const;

    // Health back to the starting health, silently.
    virtual void Init();
    // Non-positive values are ignored; the current health stays as it is.
    void SetMaxHealth(float health);
    void SetMaxHealth(float health, float newStartingHealth);
    // Sets the health exactly, without clamping.
    void SetHealth(float health);
    // False, with no event, when the alignments forbid the hit or the record is already dead.
    // `output` (also what `damaged` and `died` receive) holds the health before the damage as both
    // its old and new value; only `healthChanged` carries the change itself.
    bool TakeDamage(float damage, const IAlignmentProvider* damageAlignment, HealthChangeInfo& output);
    // Heals; the returned record has old and new health 0.
    HealthChangeInfo IncreaseHealth(float health);

protected:
    // The one place that adds to the health, clamped to 0..maxHealth.
    void ChangeHealth(float healthIncrement, HealthChangeInfo info);

private:
    float m_CurrentHealth = 0.0f;
};

}  // namespace Rampart
