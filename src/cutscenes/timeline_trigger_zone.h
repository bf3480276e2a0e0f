#pragma once

#include "platform/scene/component.h"
#include "platform/scene/configured_event.h"
#include "platform/sequencer/cutscene_director.h"

namespace Rampart {

enum class TriggerType { Once = 0, Everytime = 1 };

// Starts a cutscene when its one triggering object walks into this object's trigger volume, and
// says when the cutscene's time is over.
class TimelineTriggerZone : public Platform::Component {
public:
    Platform::Ref<Platform::SceneObject> triggeringObject;
    Platform::Ref<Platform::CutsceneDirector> director;
    TriggerType triggerType = TriggerType::Once;
    Platform::ConfiguredEvent<> OnDirectorPlay;
    Platform::ConfiguredEvent<> OnDirectorFinish;

    void OnTriggerEnter(Platform::Collider& other) override;
    // Raises OnDirectorFinish; called the director's duration after the start.
    void FinishInvoke();
    bool alreadyTriggered() const { return m_AlreadyTriggered; }

private:
    bool m_AlreadyTriggered = false;
};

}  // namespace Rampart
