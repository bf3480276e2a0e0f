#pragma once

#include <string>
#include <vector>

#include "kit/effect_events.h"
#include "platform/anim/state_behaviour.h"

namespace Fieldkit {

enum class EventType { ENTER = 0, EXIT = 1 };

struct EventInstance {
    std::string eventName;
    bool invert = false;
    EventType eventType = EventType::ENTER;
};

// Fires effect events of the linked EffectEvents when its animator state is entered (ENTER
// events) or left (the others), in the configured order.
class EffectStateMachineBehavior
    : public Platform::StateBehaviourOf<EffectStateMachineBehavior,
                                        Platform::SceneLinkedStateBehaviour<EffectEvents>> {
public:
    std::vector<EventInstance> events;

    void OnEnable() override;
    void OnStateEnter(Platform::Animator& animator, const Platform::AnimatorStateInfo& state,
                      int layer) override;
    void OnStateExit(Platform::Animator& animator, const Platform::AnimatorStateInfo& state,
                     int layer) override;

    const std::vector<EventInstance>& enterEvents() const { return m_EnterEvents; }
    const std::vector<EventInstance>& exitEvents() const { return m_ExitEvents; }

private:
    void Fire(const std::vector<EventInstance>& list);

    std::vector<EventInstance> m_EnterEvents;
    std::vector<EventInstance> m_ExitEvents;
};

}  // namespace Fieldkit
