/*
 * Drives a character in a loop of decide, walk and use. DecideNextMove picks a destination from
 * the journal's first active quest, and GoTo hands it to the nav agent. Entering an action
 * trigger's collider stops the agent and starts UseActionTrigger, which waits for the use to end
 * and then decides again. The components are looked up in OnCreate, so that OnStart can already
 * make the first decision.
 */
#include "quests/goal_ai.h"

#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/services/quest_journal.h"
#include "quests/action_trigger.h"
#include "quests/quest_giver_trigger.h"

namespace Rampart {

namespace {

std::string Describe(const Platform::Transform* target) {
    return target ? target->sceneObject()->name : std::string("nothing");
}

}  // namespace

void GoalAI::OnCreate() {
    m_agent = sceneObject()->Get<Platform::NavAgent>();
    m_questJournal = sceneObject()->Get<Platform::QuestJournal>();
}

Platform::QuestJournal* GoalAI::questJournal() const {
    return m_questJournal.Get();
}
Platform::NavAgent* GoalAI::agent() const {
    return m_agent.Get();
}

void GoalAI::OnStart() {
    DecideNextMove();
}

void GoalAI::DecideNextMove() {
    const std::string& me = sceneObject()->name;
    Platform::QuestJournal* journal = m_questJournal.Get();
    // A missing journal counts as having no quest, so the character then heads for a quest giver.
    Platform::Quest* quest = journal ? journal->FirstQuestInState(Platform::QuestState::Active) : nullptr;
    Platform::Transform* target = nullptr;
    if (!quest) {
        Platform::Log::Info(me + " moving to quest giver.", this);
        QuestGiverTrigger* giver = Platform::World::Current().FindFirst<QuestGiverTrigger>();
        if (!giver) return;
        target = giver->transform();
    } else {
        Platform::QuestNode* node = quest->FirstActiveNode();
        if (!node) {
            Platform::Log::Error(me + "'s quest " + quest->title + " doesn't have an active node.", this);
            return;
        }
        target = ChooseQuestTarget(node->internalName);
        if (!target) return;
        Platform::Log::Info(me + " moving to " + Describe(target), this);
    }
    GoTo(target->position());
}

Platform::Transform* GoalAI::ChooseQuestTarget(const std::string& nodeInternalName) {
    // The target is the second word of the node's name. For "Get Coin 5" the spaces are at 3 and
    // 8, so 8 - 3 - 1 = 4 characters from index 4 give "Coin". Without a space the target name
    // stays empty.
    const auto space = nodeInternalName.find(' ');
    std::string targetName;
    if (space != std::string::npos) {
        const auto next = nodeInternalName.find(' ', space + 1);
        targetName = nodeInternalName.substr(
            space + 1, next == std::string::npos ? std::string::npos : next - space - 1);
    }
    Platform::World::Current().FindAll(m_candidates);
    // Triggers on downtime have their collider off and are dropped here, so the character does not
    // walk to something it cannot use.
    std::erase_if(m_candidates, [&](const ActionTrigger* t) {
        return !t->isActiveAndEnabled() || t->sceneObject()->name != targetName || !t->IsAvailable();
    });
    if (m_candidates.empty()) {
        Platform::Log::Warning(
            sceneObject()->name + " can't complete quest. The scene doesn't have " + targetName, this);
        return nullptr;
    }
    // The upper bound is exclusive: three candidates give an index from 0 to 2. The empty list has
    // already returned above.
    return m_candidates[Platform::Random::Range(0, static_cast<int>(m_candidates.size()))]->transform();
}

void GoalAI::GoTo(const Platform::Vector3& destination) {
    if (Platform::NavAgent* agent = m_agent.Get()) {
        agent->SetDestination(destination);
        // Undoes the stop made in OnTriggerEnter; without this the agent would keep standing after
        // its first use.
        agent->isStopped = false;
    }
}

void GoalAI::OnTriggerEnter(Platform::Collider& other) {
    ActionTrigger* trigger = other.sceneObject()->Get<ActionTrigger>();
    if (!trigger) return;
    if (Platform::NavAgent* agent = m_agent.Get()) agent->isStopped = true;
    Platform::StartRoutine(this, UseActionTrigger(trigger));
}

Platform::Routine GoalAI::UseActionTrigger(ActionTrigger* trigger) {
    // Deciding only after the use has ended matters, because the action may have given a quest or
    // advanced a step.
    co_await trigger->UseBy(this);
    DecideNextMove();
}

}  // namespace Rampart
