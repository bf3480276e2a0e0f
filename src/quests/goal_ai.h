#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

namespace Platform {
class NavAgent;
class QuestJournal;
class Transform;
class Collider;
}  // namespace Platform

namespace Rampart {

class ActionTrigger;

// A character that plays the quest game by itself: it walks to a quest giver, takes a quest,
// finds an object that fulfils the quest's active step, walks there, uses it and decides again.
// Every decision reads the journal afresh; any action trigger met on the way is used.
class GoalAI : public Platform::Component {
public:
    void DecideNextMove();
    // The transform of a usable action trigger named by the step's target word, or null.
    Platform::Transform* ChooseQuestTarget(const std::string& nodeInternalName);
    void GoTo(const Platform::Vector3& destination);
    Platform::Routine UseActionTrigger(ActionTrigger* trigger);

    Platform::QuestJournal* questJournal() const;
    Platform::NavAgent* agent() const;

    void OnCreate() override;
    void OnStart() override;
    void OnTriggerEnter(Platform::Collider& other) override;

private:
    Platform::Ref<Platform::NavAgent> m_agent;
    Platform::Ref<Platform::QuestJournal> m_questJournal;
    std::vector<ActionTrigger*> m_candidates;
};

}  // namespace Rampart
