/*
 * Holds a character's quests and moves them along: AddQuest stores and activates a copy, OnMessage
 * feeds incoming messages to the held quests while the component is enabled, and OnQuestChanged
 * passes each quest's change on to questChanged. Quests are added or reset here but not removed,
 * so the order in which they were first given stays fixed.
 */
#include "platform/services/quest_journal.h"

#include "platform/scene/log.h"
#include "platform/services/message_system.h"

namespace Platform {

Quest* QuestJournal::FindQuest(std::string_view title) const {
    for (const auto& q : m_quests)
        if (q->title == title) return q.get();
    return nullptr;
}

Quest* QuestJournal::FirstQuestInState(QuestState state) const {
    for (const auto& q : m_quests)
        if (q->state() == state) return q.get();
    return nullptr;
}

Quest* QuestJournal::AddQuest(const Quest& quest) {
    std::unique_ptr<Quest>* slot = nullptr;
    // Sameness is decided by IsSameQuest, not by title alone, and the search runs to the end, so
    // the last match would be used.
    for (auto& q : m_quests)
        if (q->IsSameQuest(quest)) slot = &q;
    if (slot) {
        Quest& held = **slot;
        if (held.state() == QuestState::Active) return &held;
        if (held.state() == QuestState::Disabled) {
            Log::Warning("[QUESTS] The quest " + held.title + " is disabled in the journal of " + name() +
                         "; it was not given again.");
            return nullptr;
        }
    }
    Quest* added = nullptr;
    if (slot) {
        // Reset in place rather than replaced: a handler of the old quest's event may be running.
        added = slot->get();
        added->ResetFrom(quest);
    } else {
        // The vector holds pointers, so when it grows the quests themselves stay where they are
        // and a Quest* returned earlier remains valid.
        m_quests.push_back(quest.MakeCopy());
        added = m_quests.back().get();
        // Subscribed before SetState below, so the activation of a new quest already has the
        // journal listening.
        added->changed.Subscribe(this, &QuestJournal::OnQuestChanged);
    }
    added->SetState(QuestState::Active);
    return added;
}

void QuestJournal::AbandonQuest(const std::string& title) {
    // Ended quests with the same title are passed over, and the search goes on.
    for (const auto& q : m_quests)
        if (q->title == title && q->state() == QuestState::Active) {
            q->SetState(QuestState::Abandoned);
            return;
        }
    Log::Warning("[QUESTS] " + name() + " has no active quest " + title + " to abandon.");
}

void QuestJournal::OnEnable() {
    MessageSystem::AddObserver(this, [this](const MessageArgs& args) { OnMessage(args); });
}

void QuestJournal::OnDisable() {
    MessageSystem::RemoveAllListeners(this);
}

void QuestJournal::OnMessage(const MessageArgs& args) {
    // By index: a handler of questChanged may be handed a new quest meanwhile.
    for (std::size_t i = 0; i < m_quests.size(); ++i)
        m_quests[i]->HandleMessage(args, sceneObject());
}

void QuestJournal::OnQuestChanged(Quest& quest) {
    questChanged.Raise(quest);
}

}  // namespace Platform
