/*
 * Replaces the trigger's message with giving a quest. Both overrides find the user's journal in
 * their own way and pass it to Give, which holds all the conditions; waiting and downtime still
 * come from ActionTrigger.
 */
#include "quests/quest_giver_trigger.h"

#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_object.h"
#include "platform/services/quest_giver.h"
#include "platform/services/quest_journal.h"
#include "quests/goal_ai.h"

namespace Rampart {

namespace {

void Give(Platform::QuestGiver* giver, Platform::QuestJournal* journal, const Platform::SceneObject& user,
          const Platform::Object* context) {
    if (!journal || !giver || giver->quests.empty()) return;
    // One active quest at a time: using the giver again changes nothing until that quest is over.
    if (journal->FirstQuestInState(Platform::QuestState::Active)) return;
    Platform::Quest* quest =
        giver->quests[Platform::Random::Range(0, static_cast<int>(giver->quests.size()))].Get();
    // The random pick may land on an empty slot of the list; this use then gives nothing.
    if (!quest) return;
    Platform::Log::Info("Giving quest " + quest->title + " to " + user.name, context);
    giver->GiveQuest(quest, journal);
}

}  // namespace

void QuestGiverTrigger::OnCreate() {
    m_questGiver = sceneObject()->Get<Platform::QuestGiver>();
}

void QuestGiverTrigger::DoAction(GoalAI* user) {
    if (user) Give(m_questGiver.Get(), user->questJournal(), *user->sceneObject(), this);
}

void QuestGiverTrigger::DoActionFor(Platform::SceneObject* user) {
    if (user) Give(m_questGiver.Get(), user->GetInChildren<Platform::QuestJournal>(), *user, this);
}

}  // namespace Rampart
