/*
 * Pays currency for a unit's death. The death listener lives from enabling until the first death
 * or disabling, whichever comes first, and the payment goes to the current level's currency.
 */
#include "actors/loot_drop.h"

#include "level/level_manager.h"
#include "platform/scene/reflection.h"

namespace Rampart {

void LootDrop::OnEnable() {
    if (!m_DamageableBehaviour) m_DamageableBehaviour = Get<DamageableBehaviour>();
    if (DamageableBehaviour* b = m_DamageableBehaviour.Get())
        b->configuration.died.Subscribe(this, &LootDrop::OnDeath);
}

void LootDrop::OnDisable() {
    if (DamageableBehaviour* b = m_DamageableBehaviour.Get())
        b->configuration.died.Unsubscribe(this, &LootDrop::OnDeath);
}

void LootDrop::OnDeath(HealthChangeInfo info) {
    DamageableBehaviour* b = m_DamageableBehaviour.Get();
    // Dropping the listener at the first death limits the payout to one per enabling; OnEnable
    // adds it again for the next life.
    if (b) b->configuration.died.Unsubscribe(this, &LootDrop::OnDeath);
    // Only a kill by an attacker pays: Kill and other unaligned deaths do not.
    if (!info.damageAlignment || !b || !info.damageAlignment->CanHarm(b->configuration.alignmentProvider()))
        return;
    LevelManager* level = LevelManager::instance();
    // A drop of 0 leaves the currency untouched.
    if (!level || lootDropped == 0 || !level->currency()) return;
    level->currency()->AddCurrency(lootDropped);
}

}  // namespace Rampart

PLATFORM_REFLECT(Rampart::LootDrop) {
    type.Field("lootDropped", &Self::lootDropped);
}
