/*
 * Hands a quest to a journal after checking that both are alive, and returns what the journal's
 * AddQuest returns.
 */
#include "platform/services/quest_giver.h"

#include "platform/scene/log.h"
#include "platform/services/quest_journal.h"

namespace Platform {

Quest* QuestGiver::GiveQuest(Quest* quest, QuestJournal* journal) {
    if (!Platform::IsAlive(quest) || !Platform::IsAlive(journal)) {
        // The text tells which of the two was absent; callers get null and the journal is left
        // alone.
        Log::Error(std::string("[QUESTS] ") + name() + " was asked to give " +
                       (Platform::IsAlive(quest) ? "a quest" : "no quest") + " to " +
                       (Platform::IsAlive(journal) ? "a journal" : "no journal") + "; nothing was given.",
                   this);
        return nullptr;
    }
    return journal->AddQuest(*quest);
}

}  // namespace Platform
