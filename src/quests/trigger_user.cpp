/*
 * Runs an action trigger's routine when the object rides into it, and turns the player's
 * continuous attacking state into single blows on the quest zone.
 */
#include "quests/trigger_user.h"

#include "kit/player_controller.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "quests/action_trigger.h"
#include "quests/quest_giver_trigger.h"
#include "quests/questline_attack.h"

namespace Rampart {

void TriggerUser::OnTriggerEnter(Platform::Collider& other) {
    ActionTrigger* trigger = other.sceneObject()->Get<ActionTrigger>();
    if (!trigger || dynamic_cast<QuestGiverTrigger*>(trigger) || !trigger->IsAvailable()) return;
    Platform::StartRoutine(this, trigger->UseByObject(sceneObject()));
}

void StrikeRelay::OnUpdate() {
    auto* player = sceneObject()->GetInParent<Fieldkit::PlayerController>();
    const bool attacking = player && player->isAttacking();
    if (attacking && !m_WasAttacking)
        if (auto* zone = sceneObject()->Get<QuestlineAttack>()) zone->Damage();
    // The state is stored even with no zone on the object, so one strike lasting many frames gives
    // at most one Damage call.
    m_WasAttacking = attacking;
}

}  // namespace Rampart
