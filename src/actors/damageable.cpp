/*
 * Keeps a health value and announces its changes. Damage and healing both pass through
 * ChangeHealth, which clamps and raises healthChanged; the more specific events follow after it.
 * SetHealth writes the value directly, and Init writes it without any event.
 */
#include "actors/damageable.h"

#include <cmath>
#include <limits>

#include "platform/scene/log.h"
#include "platform/scene/math.h"
#include "platform/scene/reflection.h"

namespace Rampart {

namespace {
// A NaN would poison the record for good; every other value has a meaning.
bool RefuseNaN(float value, const char* operation) {
    if (!std::isnan(value)) return false;
    Platform::Log::Error(std::string("Damageable.") + operation + " was given a value that is not a number");
    return true;
}
}  // namespace

float Damageable::normalisedHealth() {
    // Written as a negated comparison so that a NaN maximum is repaired as well as a zero one.
    if (!(std::fabs(maxHealth) > std::numeric_limits<float>::denorm_min())) {
        Platform::Log::Error("Max Health is 0");
        maxHealth = 1.0f;
    }
    return m_CurrentHealth / maxHealth;
}

bool Damageable::isAtMaxHealth() const {
    return Platform::Math::Approximately(m_CurrentHealth, maxHealth);
}

void Damageable::Init() {
    m_CurrentHealth = startingHealth;
}

void Damageable::SetMaxHealth(float health) {
    // NaN fails every ordered comparison, so it needs its own test.
    if (health <= 0.0f || std::isnan(health)) return;
    maxHealth = health;
    startingHealth = health;
}

void Damageable::SetMaxHealth(float health, float newStartingHealth) {
    if (health <= 0.0f || std::isnan(health) || RefuseNaN(newStartingHealth, "SetMaxHealth")) return;
    maxHealth = health;
    startingHealth = newStartingHealth;
}

void Damageable::SetHealth(float health) {
    if (RefuseNaN(health, "SetHealth")) return;
    HealthChangeInfo info;
    info.damageable = this;
    info.oldHealth = m_CurrentHealth;
    info.newHealth = health;
    // Stored before the event, so listeners that read the record see the new health.
    m_CurrentHealth = health;
    healthChanged.Raise(info);
}

bool Damageable::TakeDamage(float damage, const IAlignmentProvider* damageAlignment,
                            HealthChangeInfo& output) {
    // Filled before the first refusal, so a rejected hit still hands back a valid record with no
    // difference.
    output = HealthChangeInfo{};
    output.damageable = this;
    output.damageAlignment = damageAlignment;
    output.oldHealth = output.newHealth = m_CurrentHealth;
    if (RefuseNaN(damage, "TakeDamage")) return false;
    if (!AlignmentAllowsHarm(damageAlignment, alignmentProvider())) return false;
    if (isDead()) return false;
    ChangeHealth(-damage, output);
    damaged.Raise(output);
    // The health is read again after `damaged` was raised, so what counts is the state its
    // listeners leave behind.
    if (isDead()) died.Raise(output);
    return true;
}

HealthChangeInfo Damageable::IncreaseHealth(float health) {
    HealthChangeInfo info;
    info.damageable = this;
    if (RefuseNaN(health, "IncreaseHealth")) return info;
    ChangeHealth(health, info);
    healed.Raise(info);
    if (isAtMaxHealth()) reachedMaxHealth.Raise();
    return info;
}

void Damageable::ChangeHealth(float healthIncrement, HealthChangeInfo info) {
    info.oldHealth = m_CurrentHealth;
    // With a maximum of 100, 90 + 25 ends at 100 and 10 - 30 ends at 0. The event is raised even
    // when clamping leaves the health unchanged.
    float next = m_CurrentHealth + healthIncrement;
    if (next > maxHealth) next = maxHealth;
    if (next < 0.0f) next = 0.0f;
    m_CurrentHealth = next;
    info.newHealth = next;
    healthChanged.Raise(info);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::Damageable) {
    type.Field("maxHealth", &Self::maxHealth)
        .Field("startingHealth", &Self::startingHealth)
        .Field("alignment", &Self::alignment);
}
