/*
 * Follows the journal's change notices while enabled and remembers in m_Paid which quests have
 * been rewarded.
 */
#include "quests/quest_reward.h"

#include <algorithm>

#include "platform/scene/scene_object.h"
#include "platform/services/message_system.h"
#include "platform/services/quest_journal.h"

namespace Rampart {

int QuestReward::RewardFor(const Platform::Quest& quest) const {
    // With the defaults, a quest of 3 nodes pays 20 + 10 * 3 = 50.
    return coinsPerQuest + coinsPerStep * static_cast<int>(quest.nodes.size());
}

void QuestReward::OnEnable() {
    if (!journal.Get()) journal = sceneObject()->Get<Platform::QuestJournal>();
    // Remembers the journal actually subscribed to, so OnDisable unsubscribes from the same one
    // even if `journal` is changed meanwhile.
    m_Watched = journal;
    if (auto* j = m_Watched.Get()) j->questChanged.Subscribe(this, &QuestReward::OnQuestChanged);
}

void QuestReward::OnDisable() {
    if (auto* j = m_Watched.Get()) j->questChanged.Unsubscribe(this, &QuestReward::OnQuestChanged);
    m_Watched.Reset();
}

void QuestReward::OnQuestChanged(Platform::Quest& quest) {
    const bool paid = std::find(m_Paid.begin(), m_Paid.end(), &quest) != m_Paid.end();
    if (quest.state() != Platform::QuestState::Successful) {
        // A quest given again begins afresh and earns its reward again.
        if (paid && quest.state() == Platform::QuestState::Active) std::erase(m_Paid, &quest);
        return;
    }
    if (paid) return;
    // Marked before sending, so a further notice raised by the message does not pay twice.
    m_Paid.push_back(&quest);
    Platform::MessageSystem::Send(sceneObject(), "Get", "Coin", {RewardFor(quest)});
}

}  // namespace Rampart
