/*
 * Sorts the configured events into enter and exit lists when enabled, then forwards the matching
 * list to the linked EffectEvents on each state change.
 */
#include "kit/effect_state_machine_behavior.h"

namespace Fieldkit {

void EffectStateMachineBehavior::OnEnable() {
    // Clearing first prevents duplicates on a repeated enable. The lists hold copies, so later
    // edits to events wait for the next enable.
    m_EnterEvents.clear();
    m_ExitEvents.clear();
    for (const EventInstance& e : events)
        (e.eventType == EventType::ENTER ? m_EnterEvents : m_ExitEvents).push_back(e);
}

void EffectStateMachineBehavior::OnStateEnter(Platform::Animator&, const Platform::AnimatorStateInfo&, int) {
    Fire(m_EnterEvents);
}

void EffectStateMachineBehavior::OnStateExit(Platform::Animator&, const Platform::AnimatorStateInfo&, int) {
    Fire(m_ExitEvents);
}

void EffectStateMachineBehavior::Fire(const std::vector<EventInstance>& list) {
    for (const EventInstance& e : list)
        if (EffectEvents* target = linked()) target->PlayEvent(e.eventName, e.invert);
}

}  // namespace Fieldkit
