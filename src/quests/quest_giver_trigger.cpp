#include "quests/quest_giver_trigger.h"

#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/scene_object.h"
#include "platform/services/quest_giver.h"
#include "platform/services/quest_journal.h"
#include "quests/goal_ai.h"

namespace Rampart {

void QuestGiverTrigger::OnCreate() {
    m_questGiver = sceneObject()->Get<Platform::QuestGiver>();
}

void QuestGiverTrigger::DoAction(GoalAI* user) {
    Platform::QuestJournal* journal = user ? user->questJournal() : nullptr;
    Platform::QuestGiver* giver = m_questGiver.Get();
    if (!journal || !giver || giver->quests.empty()) return;
    if (journal->FirstQuestInState(Platform::QuestState::Active)) return;
    Platform::Quest* quest =
        giver->quests[Platform::Random::Range(0, static_cast<int>(giver->quests.size()))].Get();
    if (!quest) return;
    Platform::Log::Info("Giving quest " + quest->title + " to " + user->sceneObject()->name, this);
    giver->GiveQuest(quest, journal);
}

}  // namespace Rampart
