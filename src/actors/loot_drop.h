#pragma once

#include "actors/damageable_behaviour.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace Rampart {

// Pays the level's currency when the unit is killed by something whose alignment may hurt it.
class LootDrop : public Platform::Component {
public:
    int lootDropped = 1;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnDeath(HealthChangeInfo info);

private:
    Platform::Ref<DamageableBehaviour> m_DamageableBehaviour;
};

}  // namespace Rampart
