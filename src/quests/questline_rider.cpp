/*
 * Checks the button in the late update and applies one interaction to each entry of the inherited
 * target list.
 */
#include "quests/questline_rider.h"

#include "platform/scene/world.h"
#include "platform/services/demo_inventory.h"
#include "platform/services/demo_targetable.h"
#include "platform/services/message_system.h"
#include "platform/services/touch_input.h"

namespace Rampart {

void QuestlineRider::OnLateUpdate() {
    if (Platform::TouchInput::GetButtonDown(interactButton)) Interact();
}

void QuestlineRider::Interact() {
    CleanTargetList();
    auto* inventory = Platform::World::Current().FindFirst<Platform::DemoInventory>();
    // Loops over a copy, because a reaction may change m_targets and invalidate the iteration.
    const auto targets = m_targets;
    for (const auto& ref : targets) {
        Platform::DemoTargetable* target = ref.Get();
        if (!target) continue;
        // An index of -1 means no item is in use; a scene without an inventory is treated the same
        // way.
        if (!inventory || inventory->currentItemIndex == -1)
            target->Interact();
        else
            Platform::MessageSystem::SendToTarget(this, target, "Use", "Wand");
    }
}

}  // namespace Rampart
