#pragma once

#include "platform/scene/object.h"
#include "quests/action_trigger.h"

namespace Platform {
class QuestGiver;
}

namespace Rampart {

// An action trigger whose use hands a random quest of the giver on the same object to the user,
// unless the user already has an active quest.
class QuestGiverTrigger : public ActionTrigger {
public:
    void OnCreate() override;
    void DoAction(GoalAI* user) override;
    // For a character other than the wanderer: its own quest journal (on it or below) is used.
    void DoActionFor(Platform::SceneObject* user) override;

private:
    Platform::Ref<Platform::QuestGiver> m_questGiver;
};

}  // namespace Rampart
